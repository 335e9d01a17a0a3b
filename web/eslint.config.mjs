// The page's scripts are classic scripts sharing one global `Izol` (a page opened from
// disk may not load modules); the service worker has its own globals; the tests and the
// benchmarks run in node but hand functions to the page, which run there.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  // Prettier wraps code at 100; this holds long strings and comments to the same width. A
  // test's title stays whole, to be found by a search.
  { rules: { 'max-len': ['error', { code: 100, ignorePattern: "^test\\('" }] } },
  {
    files: ['site/src/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, Izol: 'readonly', createIzolModule: 'readonly' },
    },
  },
  {
    files: ['site/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'eslint.config.mjs'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser, Izol: 'readonly' },
    },
  },
];
