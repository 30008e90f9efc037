// Starts the system's chromium (found on PATH, or CHROMIUM=/path) for the browser tests,
// and serves the built site on 127.0.0.1.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serveSite } from '../../scripts/serve_site.mjs';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (scripts/deps.sh web-tests installs it; or set CHROMIUM)');
}

export async function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root with its sandbox; nobody else needs it off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

export async function serve(site) {
  const server = await serveSite(site, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}
