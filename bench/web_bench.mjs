// The browser build's speed, measured in one run beside the native build's:
//   node bench/web_bench.mjs            (scripts/web-bench.sh builds both first)
// - the survival frame with 500 animals in chromium (wasm) against the native release
//   build's (bench_survival), as a ratio (goal <= 2.5);
// - a whole gameplay frame in the browser at 1280 x 720 with 500 animals: the frame, the
//   view, the painting and the canvas's drawing (goal <= 4 ms);
// - from navigation to the drawn splash (goal <= 1 s), and the site's size gzipped (wasm,
//   scripts, page; goal <= 1.5 MiB).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch, serve } from '../tests/web/browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const web = join(root, 'build', 'web');
const verdict = (ok) => (ok ? 'met' : 'MISSED');

// The site's size, every file gzipped as a server would send it.
let gzipped = 0;
for (const file of readdirSync(join(web, 'site'))) gzipped += gzipSync(readFileSync(join(web, 'site', file)), { level: 9 }).length;

const browser = await launch();
const { server, url } = await serve(web);
try {
  // Navigation to the drawn splash, on a fresh page each time; the median of five.
  const starts = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(url + 'site/');
    starts.push(await page.evaluate(async () => { await window.marrowfen.ready; return performance.now(); }));
    await context.close();
  }
  starts.sort((a, b) => a - b);
  const splashMs = starts[2];

  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(url + 'bench/');
  // Both sides are measured alike: each figure the median of seven runs of about a tenth of a
  // second (bench_survival's repetitions), in wall-clock time (the only clock the page has),
  // so a burst of load from elsewhere on the machine moves a run, not the figure.
  const [webFrame, webGameplay] = await page.evaluate(async () => {
    const bench = await window.bench;
    const median = (run) => {
      const runs = Array.from({ length: 7 }, run).sort((a, b) => a - b);
      return runs[3];
    };
    const survival = median(() => bench._mf_bench_survival(500, 3000));
    const gameplay = median(() => bench._mf_bench_gameplay(500, 60, 1280, 720));
    return [survival, gameplay];
  });

  // The native build's frame, measured now on the same machine: the median of its
  // repetitions in wall-clock time, as the page's; its CPU time is printed beside it.
  const scratch = mkdtempSync(join(tmpdir(), 'marrowfen-bench-'));
  let nativeMs, nativeCpuMs;
  try {
    const out = join(scratch, 'survival.json');
    execFileSync(join(root, 'build', 'release', 'bench', 'bench_survival'),
                 ['--benchmark_filter=^SurvivalFrame/500/', `--benchmark_out=${out}`, '--benchmark_out_format=json'],
                 { encoding: 'utf8' });
    const median = JSON.parse(readFileSync(out, 'utf8')).benchmarks.find((b) => b.aggregate_name === 'median');
    const perMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[median.time_unit];
    nativeMs = median.real_time * perMs;
    nativeCpuMs = median.cpu_time * perMs;
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }

  const ratio = webFrame / nativeMs;
  console.log(`survival frame, 500 animals: browser ${webFrame.toFixed(3)} ms, native ${nativeMs.toFixed(3)} ms (its CPU time ${nativeCpuMs.toFixed(3)} ms)`);
  console.log(`browser/native = ${ratio.toFixed(2)} (goal <= 2.5): ${verdict(ratio <= 2.5)}`);
  console.log(`gameplay frame in the browser, 1280x720, 500 animals = ${webGameplay.toFixed(3)} ms (goal <= 4 ms): ${verdict(webGameplay <= 4)}`);
  console.log(`navigation to the drawn splash = ${splashMs.toFixed(0)} ms (goal <= 1000 ms): ${verdict(splashMs <= 1000)}`);
  console.log(`site gzipped = ${(gzipped / 1024).toFixed(0)} KiB (goal <= 1536 KiB): ${verdict(gzipped <= 1536 * 1024)}`);
} finally {
  await browser.close();
  server.close();
}
