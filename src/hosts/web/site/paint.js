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
  const layouts = new Map();  // text, box and size -> the size and lines that fit
  const fonts = (weight, size) => `${weight}${size}px system-ui, "Segoe UI", Roboto, "DejaVu Sans", sans-serif`;

  // The text boxes of one frame, while a test asks for them: a frame is whole once the
  // next one starts.
  let recorded = null, recordedFrame = null;
  function recordTexts() {
    return new Promise((resolve) => { recordedFrame = resolve; });
  }

  // A pen runs commands on one canvas and keeps what that canvas was last given. `pictures`
  // stamps a kept picture (the page's canvas has one; a picture's own canvas does not).
  function makePen(ctx, pictures) {
    // The canvas parses every style and font it is given: set each only when it changes.
    let fillNow = '', strokeNow = '', widthNow = -1, fontNow = '';
    const fillWith = (rgba) => { const c = colour(rgba); if (c !== fillNow) { ctx.fillStyle = c; fillNow = c; } };
    const strokeWith = (rgba, w) => {
      const c = colour(rgba);
      if (c !== strokeNow) { ctx.strokeStyle = c; strokeNow = c; }
      if (w !== widthNow) { ctx.lineWidth = w; widthNow = w; }
    };
    const fontOf = (f) => { if (f !== fontNow) { ctx.font = f; fontNow = f; } };
    // Forgets the styles the canvas was given (a restore or another hand changed them).
    const forgetStyles = () => { fillNow = strokeNow = fontNow = ''; widthNow = -1; };
    // Starts from a known state (the canvas lost its own, or another hand set it).
    function reset() {
      forgetStyles();
      ctx.lineCap = 'round';
      ctx.lineJoin = 'round';
    }
    // Breaks text into lines no wider than `w` at the current font.
    function wrap(text, w) {
      const lines = [];
      for (const paragraph of text.split('\n')) {
        let line = '';
        for (const word of paragraph.split(' ')) {
          const tried = line ? line + ' ' + word : word;
          if (line && ctx.measureText(tried).width > w) { lines.push(line); line = word; } else line = tried;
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
          const widest = Math.max(...lines.map((l) => ctx.measureText(l).width));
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
      ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
      ctx.textBaseline = 'middle';
      const tx = align === 0 ? x : align === 2 ? x + w : x + w / 2;
      const top = y + h / 2 - (lines.length - 1) * size * 0.6;
      if (outlined) {
        strokeWith(0x14201899, Math.max(2, size * 0.18));
        lines.forEach((line, i) => ctx.strokeText(line, tx, top + i * size * 1.2));
      }
      lines.forEach((line, i) => ctx.fillText(line, tx, top + i * size * 1.2));
      if (recorded && pictures) {
        for (let i = 0; i < lines.length; i++) {
          const m = ctx.measureText(lines[i]), cy = top + i * size * 1.2;
          recorded.push({ text: lines[i], x: tx - m.actualBoundingBoxLeft, y: cy - m.actualBoundingBoxAscent,
                          w: m.actualBoundingBoxLeft + m.actualBoundingBoxRight,
                          h: m.actualBoundingBoxAscent + m.actualBoundingBoxDescent });
        }
      }
    }
    function shape(fill, stroke, lineWidth) {
      if (fill) { fillWith(fill); ctx.fill(); }
      if (stroke) { strokeWith(stroke, lineWidth); ctx.stroke(); }
    }
    // Runs the commands in words [i, end) of the module's memory.
    function run(module, i, end, texts) {
      const u = module.HEAPU32, f = module.HEAPF32;
      while (i < end) {
        switch (u[i]) {
          case 0:  // fill rect
            fillWith(u[i + 5]);
            ctx.fillRect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
            i += 6; break;
          case 1: {  // round rect
            const x = f[i + 1], y = f[i + 2], w = f[i + 3], h = f[i + 4];
            const r = Math.max(0, Math.min(f[i + 5], w / 2, h / 2));
            ctx.beginPath();
            ctx.moveTo(x + r, y);
            ctx.arcTo(x + w, y, x + w, y + h, r);
            ctx.arcTo(x + w, y + h, x, y + h, r);
            ctx.arcTo(x, y + h, x, y, r);
            ctx.arcTo(x, y, x + w, y, r);
            ctx.closePath();
            shape(u[i + 6], u[i + 7], f[i + 8]);
            i += 9; break;
          }
          case 2:  // circle
            ctx.beginPath();
            ctx.arc(f[i + 1], f[i + 2], Math.max(0, f[i + 3]), 0, 2 * Math.PI);
            shape(u[i + 4], u[i + 5], f[i + 6]);
            i += 7; break;
          case 3:  // ellipse
            ctx.beginPath();
            ctx.ellipse(f[i + 1], f[i + 2], Math.max(0, f[i + 3]), Math.max(0, f[i + 4]), f[i + 5], 0, 2 * Math.PI);
            shape(u[i + 6], 0, 0);
            i += 7; break;
          case 4: {  // polygon
            const n = u[i + 1];
            ctx.beginPath();
            for (let k = 0; k < n; k++) {
              const px = f[i + 5 + 2 * k], py = f[i + 6 + 2 * k];
              if (k === 0) ctx.moveTo(px, py); else ctx.lineTo(px, py);
            }
            ctx.closePath();
            shape(u[i + 2], u[i + 3], f[i + 4]);
            i += 5 + 2 * n; break;
          }
          case 5:  // line
            ctx.beginPath();
            ctx.moveTo(f[i + 1], f[i + 2]);
            ctx.lineTo(f[i + 3], f[i + 4]);
            strokeWith(u[i + 6], f[i + 5]);
            ctx.stroke();
            i += 7; break;
          case 6: {  // text
            const at = u[i + 9], length = u[i + 10];
            fitText(decoder.decode(texts.subarray(at, at + length)), f[i + 1], f[i + 2], f[i + 3], f[i + 4],
                    f[i + 5], u[i + 6], u[i + 7], (u[i + 8] & 1) !== 0, (u[i + 8] & 2) !== 0);
            i += 11; break;
          }
          case 7:  // clip
            ctx.save();
            ctx.beginPath();
            ctx.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
            ctx.clip();
            i += 5; break;
          case 8:
            ctx.restore();
            forgetStyles();
            i += 1; break;
          case 9: {  // lines of one colour
            const n = u[i + 1];
            ctx.beginPath();
            for (let k = 0, at = i + 4; k < n; k++, at += 4) {
              ctx.moveTo(f[at], f[at + 1]);
              ctx.lineTo(f[at + 2], f[at + 3]);
            }
            strokeWith(u[i + 2], f[i + 3]);
            ctx.stroke();
            i += 4 + 4 * n; break;
          }
          case 10: {  // circles of one colour
            const n = u[i + 1];
            ctx.beginPath();
            for (let k = 0, at = i + 3; k < n; k++, at += 3) {
              ctx.moveTo(f[at] + f[at + 2], f[at + 1]);
              ctx.arc(f[at], f[at + 1], Math.max(0, f[at + 2]), 0, 2 * Math.PI);
            }
            fillWith(u[i + 2]);
            ctx.fill();
            i += 3 + 3 * n; break;
          }
          case 11: {  // ellipses of one colour
            const n = u[i + 1];
            ctx.beginPath();
            for (let k = 0, at = i + 3; k < n; k++, at += 5) {
              const x = f[at], y = f[at + 1], rx = Math.max(0, f[at + 2]), ry = Math.max(0, f[at + 3]), a = f[at + 4];
              ctx.moveTo(x + rx * Math.cos(a), y + rx * Math.sin(a));
              ctx.ellipse(x, y, rx, ry, a, 0, 2 * Math.PI);
            }
            fillWith(u[i + 2]);
            ctx.fill();
            i += 3 + 5 * n; break;
          }
          case 12: {  // a picture: stamped from the kept ones, else drawn in place
            const x = f[i + 3], y = f[i + 4], from = i + 10, to = from + u[i + 9];
            if (!pictures || !pictures.stamp(`${u[i + 1]},${u[i + 2]}`, x, y, f.subarray(i + 5, i + 9), module, from, to, texts)) {
              ctx.save();
              ctx.translate(x, y);
              run(module, from, to, texts);
              ctx.restore();
              forgetStyles();
            }
            i = to; break;
          }
          default:
            console.error('marrowfen: unknown drawing command', u[i]);
            return;
        }
      }
    }
    return { run, reset };
  }

  // The pictures kept, each drawn once on a small canvas at the page's pixel ratio and
  // copied to the page from then on, whole device pixels apart, so no copy is resampled. The
  // ones used longest ago go first once they hold more than `budget` pixels.
  const pictures = {
    kept: new Map(),  // keys -> { bitmap, left, top, w, h }
    canvas: null,     // where a picture is drawn, then taken away as a bitmap
    pen: null,
    pixels: 0,
    budget: 4 * 1024 * 1024,
    ratio: 0,
    forget() {
      for (const p of this.kept.values()) p.bitmap.close();
      this.kept.clear();
      this.pixels = 0;
    },
    stamp(key, x, y, box, module, from, to, texts) {
      const ratio = this.ratio;
      let picture = this.kept.get(key);
      if (picture) {
        this.kept.delete(key);  // now the latest used
      } else {
        // A large picture (a portrait on a menu) is drawn in place: it would push out the many
        // small ones.
        if ((box[2] - box[0]) * (box[3] - box[1]) * ratio * ratio > this.budget / 16 || !this.ready()) return false;
        picture = this.draw(box, module, from, to, texts);
        this.pixels += picture.w * picture.h;
        for (const [old, p] of this.kept) {
          if (this.pixels <= this.budget) break;
          p.bitmap.close();
          this.kept.delete(old);
          this.pixels -= p.w * p.h;
        }
      }
      this.kept.set(key, picture);
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.drawImage(picture.bitmap, Math.round(x * ratio) + picture.left, Math.round(y * ratio) + picture.top);
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      return true;
    },
    // Whether this browser can keep pictures (a 2D offscreen canvas that hands over bitmaps);
    // without, every picture is drawn in place, as it would be anyway.
    ready() {
      if (this.canvas === null) {
        const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1) : null;
        const ctx = canvas && typeof canvas.transferToImageBitmap === 'function' ? canvas.getContext('2d') : null;
        this.canvas = ctx ? canvas : false;
        if (ctx) this.pen = makePen(ctx, null);
      }
      return this.canvas !== false;
    },
    draw(box, module, from, to, texts) {
      // The box in device pixels, with one to spare round it for the shapes' smoothing.
      const ratio = this.ratio;
      const left = Math.floor(box[0] * ratio) - 1, top = Math.floor(box[1] * ratio) - 1;
      const w = Math.max(1, Math.ceil(box[2] * ratio) + 1 - left), h = Math.max(1, Math.ceil(box[3] * ratio) + 1 - top);
      // A new size starts a fresh canvas state; a bitmap taken leaves a clear canvas.
      if (this.canvas.width !== w) this.canvas.width = w;
      if (this.canvas.height !== h) this.canvas.height = h;
      this.canvas.getContext('2d').setTransform(ratio, 0, 0, ratio, -left, -top);
      this.pen.reset();
      this.pen.run(module, from, to, texts);
      return { bitmap: this.canvas.transferToImageBitmap(), left, top, w, h };
    },
  };

  const pen = makePen(context, pictures);
  function paint(module, wordsAt, count, textsAt, textBytes, ratio) {
    const texts = module.HEAPU8.subarray(textsAt, textsAt + textBytes);
    if (ratio !== pictures.ratio) { pictures.forget(); pictures.ratio = ratio; }
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (recorded) { recordedFrame(recorded); recorded = recordedFrame = null; }
    if (recordedFrame) recorded = [];
    // A resized canvas has lost its state; start each frame from a known one.
    pen.reset();
    pen.run(module, wordsAt >> 2, (wordsAt >> 2) + count, texts);
  }

  // recordTexts(): a promise of the text boxes of the next whole frame painted.
  return { paint, recordTexts };
};
