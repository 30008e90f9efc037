// Runs one frame's drawing commands from the game module on a 2D canvas: the commands of
// src/hosts/web/draw_list.h, read straight from the module's memory. Shared by the game's
// page and the benchmark page.
'use strict';
window.makeMarrowfenPainter = (context) => {
  const colours = new Map();
  function colour(rgba) {
    let css = colours.get(rgba);
    if (!css) {
      css = `rgba(${rgba >>> 24},${(rgba >>> 16) & 255},${(rgba >>> 8) & 255},${((rgba & 255) / 255).toFixed(3)})`;
      colours.set(rgba, css);
    }
    return css;
  }
  const decoder = new TextDecoder();
  // The canvas parses every style and font it is given: set each only when it changes.
  let fillNow = '', strokeNow = '', widthNow = -1, fontNow = '';
  const fillWith = (rgba) => { const c = colour(rgba); if (c !== fillNow) { context.fillStyle = c; fillNow = c; } };
  const strokeWith = (rgba, w) => {
    const c = colour(rgba);
    if (c !== strokeNow) { context.strokeStyle = c; strokeNow = c; }
    if (w !== widthNow) { context.lineWidth = w; widthNow = w; }
  };
  const fontOf = (f) => { if (f !== fontNow) { context.font = f; fontNow = f; } };
  const layouts = new Map();  // text, box and size -> the size and lines that fit
  const fonts = (weight, size) => `${weight}${size}px system-ui, "Segoe UI", Roboto, "DejaVu Sans", sans-serif`;
  // Breaks text into lines no wider than `w` at the current font.
  function wrap(text, w) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const tried = line ? line + ' ' + word : word;
        if (line && context.measureText(tried).width > w) { lines.push(line); line = word; } else line = tried;
      }
      lines.push(line);
    }
    return lines;
  }
  // Text in a box: at `size` when it fits; a long text wraps when the box has room for more
  // lines, and the size shrinks only as far as it must.
  function fitText(text, x, y, w, h, size, fill, align, bold, outlined) {
    const weight = bold ? '600 ' : '';
    const key = `${text}|${Math.round(w)}|${Math.round(h)}|${size}|${weight}`;
    let fitted = layouts.get(key);
    if (!fitted) {
      let lines;
      for (;;) {
        fontOf(fonts(weight, size));
        lines = wrap(text, w);
        const widest = Math.max(...lines.map((l) => context.measureText(l).width));
        if ((lines.length * size * 1.2 <= h + size * 0.3 && widest <= w) || size <= 8) break;
        size = Math.max(8, size * 0.9);
      }
      fitted = { size, lines };
      if (layouts.size > 2000) layouts.clear();
      layouts.set(key, fitted);
    }
    size = fitted.size;
    const lines = fitted.lines;
    fontOf(fonts(weight, size));
    fillWith(fill);
    context.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    context.textBaseline = 'middle';
    const tx = align === 0 ? x : align === 2 ? x + w : x + w / 2;
    const top = y + h / 2 - (lines.length - 1) * size * 0.6;
    if (outlined) {
      strokeWith(0x14201899, Math.max(2, size * 0.18));
      lines.forEach((line, i) => context.strokeText(line, tx, top + i * size * 1.2));
    }
    lines.forEach((line, i) => context.fillText(line, tx, top + i * size * 1.2));
    if (recorded) {
      for (let i = 0; i < lines.length; i++) {
        const m = context.measureText(lines[i]), cy = top + i * size * 1.2;
        recorded.push({ text: lines[i], x: tx - m.actualBoundingBoxLeft, y: cy - m.actualBoundingBoxAscent,
                        w: m.actualBoundingBoxLeft + m.actualBoundingBoxRight,
                        h: m.actualBoundingBoxAscent + m.actualBoundingBoxDescent });
      }
    }
  }
  // The text boxes of one frame, while a test asks for them: a frame is whole once the
  // next one starts.
  let recorded = null, recordedFrame = null;
  function recordTexts() {
    return new Promise((resolve) => { recordedFrame = resolve; });
  }
  function shape(fill, stroke, lineWidth) {
    if (fill) { fillWith(fill); context.fill(); }
    if (stroke) { strokeWith(stroke, lineWidth); context.stroke(); }
  }
  function paint(module, wordsAt, count, textsAt, textBytes, ratio) {
    const u = module.HEAPU32, f = module.HEAPF32;
    const texts = module.HEAPU8.subarray(textsAt, textsAt + textBytes);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (recorded) { recordedFrame(recorded); recorded = recordedFrame = null; }
    if (recordedFrame) recorded = [];
    // A resized canvas has lost its state; start each frame from a known one.
    fillNow = strokeNow = fontNow = ''; widthNow = -1;
    context.lineCap = 'round';
    context.lineJoin = 'round';
    let i = wordsAt >> 2;
    const end = i + count;
    while (i < end) {
      switch (u[i]) {
        case 0:  // fill rect
          fillWith(u[i + 5]);
          context.fillRect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          i += 6; break;
        case 1: {  // round rect
          const x = f[i + 1], y = f[i + 2], w = f[i + 3], h = f[i + 4];
          const r = Math.max(0, Math.min(f[i + 5], w / 2, h / 2));
          context.beginPath();
          context.moveTo(x + r, y);
          context.arcTo(x + w, y, x + w, y + h, r);
          context.arcTo(x + w, y + h, x, y + h, r);
          context.arcTo(x, y + h, x, y, r);
          context.arcTo(x, y, x + w, y, r);
          context.closePath();
          shape(u[i + 6], u[i + 7], f[i + 8]);
          i += 9; break;
        }
        case 2:  // circle
          context.beginPath();
          context.arc(f[i + 1], f[i + 2], Math.max(0, f[i + 3]), 0, 2 * Math.PI);
          shape(u[i + 4], u[i + 5], f[i + 6]);
          i += 7; break;
        case 3:  // ellipse
          context.beginPath();
          context.ellipse(f[i + 1], f[i + 2], Math.max(0, f[i + 3]), Math.max(0, f[i + 4]), f[i + 5], 0, 2 * Math.PI);
          shape(u[i + 6], 0, 0);
          i += 7; break;
        case 4: {  // polygon
          const n = u[i + 1];
          context.beginPath();
          for (let k = 0; k < n; k++) {
            const px = f[i + 5 + 2 * k], py = f[i + 6 + 2 * k];
            if (k === 0) context.moveTo(px, py); else context.lineTo(px, py);
          }
          context.closePath();
          shape(u[i + 2], u[i + 3], f[i + 4]);
          i += 5 + 2 * n; break;
        }
        case 5:  // line
          context.beginPath();
          context.moveTo(f[i + 1], f[i + 2]);
          context.lineTo(f[i + 3], f[i + 4]);
          strokeWith(u[i + 6], f[i + 5]);
          context.stroke();
          i += 7; break;
        case 6: {  // text
          const at = u[i + 9], length = u[i + 10];
          fitText(decoder.decode(texts.subarray(at, at + length)), f[i + 1], f[i + 2], f[i + 3], f[i + 4],
                  f[i + 5], u[i + 6], u[i + 7], (u[i + 8] & 1) !== 0, (u[i + 8] & 2) !== 0);
          i += 11; break;
        }
        case 7:  // clip
          context.save();
          context.beginPath();
          context.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          context.clip();
          i += 5; break;
        case 8:
          context.restore();
          fillNow = strokeNow = fontNow = ''; widthNow = -1;
          i += 1; break;
        case 9: {  // lines of one colour
          const n = u[i + 1];
          context.beginPath();
          for (let k = 0, at = i + 4; k < n; k++, at += 4) {
            context.moveTo(f[at], f[at + 1]);
            context.lineTo(f[at + 2], f[at + 3]);
          }
          strokeWith(u[i + 2], f[i + 3]);
          context.stroke();
          i += 4 + 4 * n; break;
        }
        case 10: {  // circles of one colour
          const n = u[i + 1];
          context.beginPath();
          for (let k = 0, at = i + 3; k < n; k++, at += 3) {
            context.moveTo(f[at] + f[at + 2], f[at + 1]);
            context.arc(f[at], f[at + 1], Math.max(0, f[at + 2]), 0, 2 * Math.PI);
          }
          fillWith(u[i + 2]);
          context.fill();
          i += 3 + 3 * n; break;
        }
        case 11: {  // ellipses of one colour
          const n = u[i + 1];
          context.beginPath();
          for (let k = 0, at = i + 3; k < n; k++, at += 5) {
            const x = f[at], y = f[at + 1], rx = Math.max(0, f[at + 2]), ry = Math.max(0, f[at + 3]), a = f[at + 4];
            context.moveTo(x + rx * Math.cos(a), y + rx * Math.sin(a));
            context.ellipse(x, y, rx, ry, a, 0, 2 * Math.PI);
          }
          fillWith(u[i + 2]);
          context.fill();
          i += 3 + 5 * n; break;
        }
        default:
          console.error('marrowfen: unknown drawing command', u[i]);
          return;
      }
    }
  }

  // recordTexts(): a promise of the text boxes of the next whole frame painted.
  return { paint, recordTexts };
};
