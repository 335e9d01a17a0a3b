// What the page's scripts have in common; loaded before them all. It opens the page's one
// global, Izol, that the scripts meet in.
'use strict';

(() => {
  const Izol = (window.Izol = window.Izol || {});
  const two = (n) => String(n).padStart(2, '0');

  Izol.byId = (id) => document.getElementById(id);

  // Local dates as the program writes them: 2024-03-05, 05.03.2024, 2024-03-05T14:07:09.
  Izol.isoDate = (d) => `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
  Izol.dayDate = (d) => `${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()}`;
  Izol.isoDateTime = (d) =>
    `${Izol.isoDate(d)}T${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;

  // An error's own words, for a message that tells the user why.
  Izol.reason = (e) => e?.message || String(e);
})();
