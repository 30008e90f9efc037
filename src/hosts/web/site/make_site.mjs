// Lays out the browser build's site: node make_site.mjs SOURCE_DIR SITE_DIR
// Copies the page, draws the app icons (PNG, made here, no image file from elsewhere),
// writes the web app manifest, and gives the service worker the list of files and a
// version made from their contents, so a new build replaces the cached one.
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const [source, site] = process.argv.slice(2);

// --- PNG ---------------------------------------------------------------------------------
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, pixel) {
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const [r, g, b, a] = pixel(x, y);
      raw.set([r, g, b, a], y * (size * 4 + 1) + 1 + x * 4);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// --- The icon: a gazelle's head with its horns, gold on the fen's green ------------------
function inside(u, v) {
  // u, v in 0..1. Returns the colour of the topmost shape there, or null.
  const d = (x, y, cx, cy, rx, ry) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
  const horn = (x, y, side) => {
    // A curved band: between two circles, on one side.
    const cx = 0.5 + side * 0.3, cy = 0.52;
    const r = Math.hypot(x - cx, y - cy);
    return r >= 0.27 && r <= 0.33 && y < 0.5 && (x - 0.5) * side < 0.12 && (x - 0.5) * side > -0.02;
  };
  if (horn(u, v, 1) || horn(u, v, -1)) return [240, 200, 100];
  if (d(u, v, 0.5, 0.62, 0.16, 0.22)) return d(u, v, 0.5, 0.78, 0.07, 0.05) ? [60, 40, 24] : [222, 160, 92];
  if (d(u, v, 0.33, 0.48, 0.09, 0.045) || d(u, v, 0.67, 0.48, 0.09, 0.045)) return [222, 160, 92];
  return null;
}
function icon(size, maskable) {
  const samples = 3;
  return png(size, (x, y) => {
    let r = 0, g = 0, b = 0, a = 0;
    for (let sy = 0; sy < samples; sy++) {
      for (let sx = 0; sx < samples; sx++) {
        let u = (x + (sx + 0.5) / samples) / size, v = (y + (sy + 0.5) / samples) / size;
        // The rounded square of the background (the whole square when maskable).
        const m = 0.1, k = 0.18;
        const qx = Math.max(Math.abs(u - 0.5) - (0.5 - m - k), 0), qy = Math.max(Math.abs(v - 0.5) - (0.5 - m - k), 0);
        const inSquare = maskable || Math.hypot(qx, qy) <= k;
        if (!inSquare) continue;
        if (maskable) { u = 0.5 + (u - 0.5) / 0.8; v = 0.5 + (v - 0.5) / 0.8; }
        const c = inside(u, v) || [31 + 20 * v, 66 - 10 * v, 40];
        r += c[0]; g += c[1]; b += c[2]; a += 255;
      }
    }
    const n = samples * samples, covered = a / 255 || 1;
    return [r / covered, g / covered, b / covered, a / n].map(Math.round);
  });
}

const icons = [
  { file: 'icon-192.png', size: 192, purpose: 'any' },
  { file: 'icon-512.png', size: 512, purpose: 'any' },
  { file: 'icon-maskable-512.png', size: 512, purpose: 'maskable' },
];
for (const i of icons) writeFileSync(join(site, i.file), icon(i.size, i.purpose === 'maskable'));

writeFileSync(join(site, 'manifest.webmanifest'), JSON.stringify({
  name: 'Marrowfen',
  short_name: 'Marrowfen',
  description: 'Hunt the wild animals of the fen: raise your own animal, win missions, survive.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#14241a',
  theme_color: '#1f3a24',
  icons: icons.map((i) => ({ src: i.file, sizes: `${i.size}x${i.size}`, type: 'image/png', purpose: i.purpose })),
}, null, 2) + '\n');

for (const file of ['index.html', 'paint.js', 'page.js']) copyFileSync(join(source, file), join(site, file));

const files = ['./', 'index.html', 'paint.js', 'page.js', 'marrowfen.js', 'marrowfen.wasm', 'manifest.webmanifest',
               ...icons.map((i) => i.file)];
const hash = createHash('sha256');
for (const file of files.slice(1)) hash.update(readFileSync(join(site, file)));
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(files));
writeFileSync(join(site, 'sw.js'), worker);
