// The report: the kind's A4 template, filled by the same code as the desktop's, laid out
// as boxes placed in millimetres on a sheet that the browser prints or saves as PDF.
'use strict';

Izol.register({
  name: 'report',
  start(ctx) {
    const $ = Izol.byId;
    const view = $('ReportView');
    const sheet = $('ReportSheet');
    let pageTitle = document.title;
    let opener = null;

    function render(report) {
      sheet.style.width = report.widthMm + 'mm';
      sheet.style.height = report.heightMm + 'mm';
      sheet.replaceChildren(
        ...report.boxes.map((b) => {
          const box = document.createElement('div');
          box.className = 'box';
          box.dataset.name = b.name;
          const s = box.style;
          s.left = b.leftMm + 'mm';
          s.top = b.topMm + 'mm';
          s.width = b.widthMm + 'mm';
          s.minHeight = b.heightMm + 'mm';
          s.fontFamily = `"${b.family}", "Liberation Sans", Arial, sans-serif`;
          s.fontSize = b.sizePx + 'px';
          s.fontWeight = b.bold ? '700' : '400';
          s.textDecoration = b.underline ? 'underline' : 'none';
          s.color = b.color;
          if (b.background) s.background = b.background;
          box.textContent = b.text;
          return box;
        })
      );
    }

    async function open() {
      await ctx.settleEditedField();
      if (ctx.calculator.method() < 0) {
        await ctx.showMessage('Выберите вид расчёта', 'Отчёт');
        return;
      }
      const now = new Date();
      const report = ctx.module.report(ctx.calculator, Izol.isoDate(now), Izol.dayDate(now));
      render(report);
      opener = document.activeElement;
      pageTitle = document.title;
      // The title names the PDF that the browser saves.
      document.title = report.title;
      document.body.classList.add('reporting');
      view.hidden = false;
      holdKeyboard(true);
      fitSheet();
      $('reportPrint').focus();
    }

    // The view over the page keeps the keyboard until it is closed, as a dialog does: the
    // rest of the page takes no focus and no key.
    function holdKeyboard(hold) {
      for (const part of document.body.children)
        if (part !== view && part.tagName !== 'DIALOG' && part.tagName !== 'SCRIPT')
          part.inert = hold;
    }

    // A sheet wider than the screen is shown scaled to its width; the fingers zoom in to read.
    function fitSheet() {
      sheet.style.zoom = '';
      const room = sheet.parentElement.clientWidth;
      const scale = Math.min(1, room / sheet.offsetWidth);
      if (scale < 1) sheet.style.zoom = String(scale);
    }

    function close() {
      view.hidden = true;
      holdKeyboard(false);
      document.body.classList.remove('reporting');
      document.title = pageTitle;
      if (opener) opener.focus();
    }

    $('RzBmpButton3').addEventListener('click', open);
    $('reportPrint').addEventListener('click', () => window.print());
    $('reportClose').addEventListener('click', close);
    window.addEventListener('resize', () => {
      if (!view.hidden) fitSheet();
    });
    view.addEventListener('keydown', (ev) => {
      if (ev.key === 'Escape') close();
    });
    Izol.openReport = open;
  },
});
