// The browser build played in chromium as a person would: the built site (build/web/site)
// served on 127.0.0.1, real mouse clicks, keys and touches at the controls' drawn places.
// A screenshot of each screen reached is kept in build/web/screenshots (look at them).
// Run with scripts/web-test.sh, which builds the site first.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, serve } from './browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.MARROWFEN_SITE ?? join(root, 'build', 'web', 'site');
const shots = process.env.MARROWFEN_SCREENSHOTS ?? join(root, 'build', 'web', 'screenshots');
mkdirSync(shots, { recursive: true });

let browser, server, url;
before(async () => {
  ({ server, url } = await serve(site));
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The seed of a test's game (the page's "?seed=N"): a fresh one each run, so the suites meet
// new worlds, unless MARROWFEN_WEB_SEED pins it; always in the test's output, so a failure
// can be played again.
function seedFor(t) {
  const pinned = process.env.MARROWFEN_WEB_SEED;
  const seed = pinned ? Number(pinned) : Math.floor(Math.random() * 2 ** 32);
  t.diagnostic(`seed ${seed} (MARROWFEN_WEB_SEED=${seed} plays this game again)`);
  return seed;
}
// A visitor's page; console errors and page errors are collected. A fresh visitor's, or
// with `files` ({path: text}) in the browser's storage, as a returning player's would be.
async function open(t, options = {}, files = null) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, ...options });
  const page = await context.newPage();
  if (files) await store(page, files);
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${url}?seed=${seedFor(t)}`);
  await page.evaluate(() => window.marrowfen.ready);
  return { context, page };
}
// Waits for `condition` (an async function) to hold, checking every 50 ms of real time;
// fails with `what` after `seconds`, which is generous: a busy machine is slow, not wrong.
async function until(page, condition, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await condition()) return;
    assert.ok(Date.now() < end, `${what}, after ${seconds} s`);
    await page.waitForTimeout(50);
  }
}
const run = (page, line) => page.evaluate((l) => window.marrowfen.run(l), line);
const rect = (page, name) => page.evaluate((n) => window.marrowfen.rect(n), name);
const centre = (r) => ({ x: r.x + r.w / 2, y: r.y + r.h / 2 });
async function shot(page, name) {
  await drawn(page);
  await page.screenshot({ path: join(shots, `${name}.png`) });
}
async function player(page) {
  const [line] = await run(page, 'player');
  const x = Number(/\bx=(-?[\d.]+)/.exec(line)?.[1]), z = Number(/\bz=(-?[\d.]+)/.exec(line)?.[1]);
  assert.ok(Number.isFinite(x) && Number.isFinite(z), `no position in "${line}"`);
  return { x, z };
}
// Waits (in game time) for a control to be drawn, closing full-screen ads in its way as a
// player would, by their drawn close control; then clicks it, or taps it with `touch`.
// (What rect() tells is the last frame drawn: each look waits for one, since a console
// command may have changed the screen after it.)
async function press(page, name, { touch = false } = {}) {
  const hit = (r) => (touch ? page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2) : page.mouse.click(r.x + r.w / 2, r.y + r.h / 2));
  for (let tries = 0; tries < 60; tries++) {
    await drawn(page);
    const ad = await rect(page, 'AdClose');
    if (ad) {
      await hit(ad);
      await run(page, 'wait 0.3');
      continue;
    }
    const r = await rect(page, name);
    if (r) {
      await hit(r);
      await page.waitForTimeout(50);
      return;
    }
    await run(page, 'wait 0.25');
  }
  assert.fail(`${name} was never drawn`);
}
const clickAt = (page, name) => press(page, name);
// Closes the full-screen ads on the screen by their drawn close control.
async function closeAds(page) {
  for (let r; (await drawn(page), (r = await rect(page, 'AdClose')));) {
    await page.mouse.click(r.x + r.w / 2, r.y + r.h / 2);
    await run(page, 'wait 0.3');
  }
}
// From the splash to the main menu by a click on Accept where it is drawn.
async function toMainMenu(page, prefix) {
  await shot(page, `${prefix}-splash`);
  await run(page, 'wait 5.1');
  await shot(page, `${prefix}-privacy`);
  // The privacy policy opens in a new tab, and the game records it.
  const [tab] = await Promise.all([page.context().waitForEvent('page'), press(page, 'PrivacyLink')]);
  assert.ok(tab.url() !== page.url(), `a new tab for the policy: ${tab.url()}`);
  await tab.close();
  assert.equal((await run(page, 'opened')).length, 1);
  await clickAt(page, 'LoadScene');
  await run(page, 'wait 4');
  await shot(page, `${prefix}-app-open-ad`);
  await page.keyboard.press('Escape');  // closes the app-open ad
  await run(page, 'wait 1');
  assert.deepEqual(await run(page, 'active menuObj'), ['true']);
}
// From the main menu into the first mission, through the screens' own controls.
async function toGameplay(page, prefix) {
  await clickAt(page, 'Play');
  await run(page, 'wait 1');
  await shot(page, `${prefix}-animal-selection-ad`);
  await closeAds(page);
  await shot(page, `${prefix}-animal-selection`);
  await clickAt(page, 'btnPlay');
  await run(page, 'wait 1');
  await closeAds(page);
  await shot(page, `${prefix}-map-selection`);
  await clickAt(page, 'btnStart');
  await run(page, 'wait 5.5');
  assert.match((await run(page, 'scene'))[0], /GamePlay/);
  await closeAds(page);
  await shot(page, `${prefix}-mission-intro`);
  await dialogClearOfRadar(page, prefix);
}

// Whether two page rectangles overlap.
const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
// Two animation frames: what the game shows now is drawn.
const drawn = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
// The banner is drawn, and over none of the named controls and figures.
async function bannerClearOf(page, names) {
  await drawn(page);
  const banner = await rect(page, 'AdBanner');
  assert.ok(banner, 'the banner is drawn');
  for (const name of names) {
    const r = await rect(page, name);
    assert.ok(r, `${name} is drawn`);
    assert.ok(!overlap(banner, r), `the banner ${JSON.stringify(banner)} covers ${name} ${JSON.stringify(r)}`);
  }
}
// The lines of text the next frame draws, each with its box on the page.
const drawnTexts = (page) => page.evaluate(() => window.marrowfen.drawnTexts());
// Nothing drawn covers anything else: no two lines of text overlap, no text runs onto one of
// the named elements unless it lies inside it (a control's own caption), and the pointer to
// a target out of sight covers none of them. Texts that are drawn over everything by design
// (the message line, an ad's placeholder) do not count.
async function clearOfEachOther(page, where, names) {
  const texts = (await drawnTexts(page)).filter((t) => !t.text.startsWith('Ad'));
  const messages = new Set(await run(page, 'messages 10'));
  const lines = texts.filter((t) => !messages.has(t.text));
  const elements = [];
  for (const name of names) {
    const r = await rect(page, name);
    if (r) elements.push({ name, ...r });
  }
  const inside = (t, e) => t.x >= e.x - 1 && t.y >= e.y - 1 && t.x + t.w <= e.x + e.w + 1 && t.y + t.h <= e.y + e.h + 1;
  const show = (b) => JSON.stringify(b, (k, v) => (typeof v === 'number' ? Math.round(v) : v));
  for (const [i, a] of lines.entries()) {
    for (const b of lines.slice(i + 1)) assert.ok(!overlap(a, b), `${where}: "${a.text}" ${show(a)} runs into "${b.text}" ${show(b)}`);
    for (const e of elements) {
      assert.ok(!overlap(a, e) || inside(a, e), `${where}: "${a.text}" ${show(a)} runs onto ${e.name} ${show(e)}`);
    }
  }
  const pointer = await rect(page, 'EdgePointer');
  if (pointer) {
    for (const e of elements) assert.ok(!overlap(pointer, e), `${where}: the edge pointer ${show(pointer)} covers ${e.name} ${show(e)}`);
    for (const t of lines) assert.ok(!overlap(pointer, t), `${where}: the edge pointer ${show(pointer)} covers "${t.text}"`);
  }
  return { texts: texts.map((t) => t.text), pointer };
}
// The HUD's elements besides its texts.
const hudElements = ['imgPlayer', 'nextLevelSlider', 'healthSlider', 'AiImage', 'btnPause', 'miniMap', 'btnAttack',
  'btnUp', 'btnDown', 'btnLeft', 'btnRight', 'UseSkill0', 'UseSkill1', 'UseSkill2', 'UseSkill3', 'AdBanner'];
// The hunt's HUD keeps clear of itself while the player runs each way, so the target's edge
// pointer goes round the screen's edges; returns how often the pointer was seen. The target
// starts anywhere, so when the round never left it off screen, the player runs away from it
// (along whichever axis still lets it move) until the pointer shows.
async function huntClearOfEachOther(page, where) {
  let pointers = 0;
  for (const key of ['', 'S', 'A', 'W', 'D', 'S']) {
    if (key) await run(page, `hold ${key} 2.5`);
    const { pointer } = await clearOfEachOther(page, `${where} ${key ? `after ${key}` : 'at the start'}`, hudElements);
    if (pointer) pointers++;
  }
  for (let leg = 0; leg < 12 && pointers === 0; leg++) {
    const target = await nearestAnimal(page);
    if (!target) break;
    const me = await player(page), dx = me.x - target.x, dz = me.z - target.z;
    const alongX = (Math.abs(dx) >= Math.abs(dz)) === (leg % 4 < 2);  // a wall in the way: the other axis
    const key = alongX ? (dx >= 0 ? 'D' : 'A') : (dz >= 0 ? 'W' : 'S');
    await run(page, `hold ${key} 1`);
    const { pointer } = await clearOfEachOther(page, `${where} away from the target (${key})`, hudElements);
    if (pointer) pointers++;
  }
  return pointers;
}
const keyHint = 'Move: W A S D    Attack: Space';
// The mission's dialog leaves the radar beside it in sight.
async function dialogClearOfRadar(page, where) {
  await drawn(page);
  const dialog = await rect(page, 'DailogCanvas'), radar = await rect(page, 'miniMap');
  assert.ok(dialog && radar, `${where}: the dialog and the radar are drawn`);
  assert.ok(!overlap(dialog, radar), `${where}: the dialog ${JSON.stringify(dialog)} covers the radar ${JSON.stringify(radar)}`);
}
// The top row of texts (the labels `names` name) keeps the margin above it that the
// captions of `others` have, within 2 px.
async function topRowMargin(page, where, names, others) {
  await drawn(page);
  const texts = await drawnTexts(page);
  const drawnAs = async (name) => {
    const [text] = await run(page, `text ${name}`);
    const t = texts.find((d) => d.text === text);
    assert.ok(t, `${where}: ${name} ("${text}") is drawn`);
    return t;
  };
  const margin = Math.min(...await Promise.all(others.map(async (name) => (await drawnAs(name)).y)));
  for (const name of names) {
    const t = await drawnAs(name);
    assert.ok(t.y >= margin - 2, `${where}: "${t.text}" is ${Math.round(t.y)} px from the top, the row beside it ${Math.round(margin)}`);
  }
}
// Each owned skill's control shows its caption on one line inside it.
async function skillCaptionsOnOneLine(page, where) {
  await drawn(page);
  const texts = await drawnTexts(page);
  for (let i = 0; i < 4; i++) {
    const r = await rect(page, `UseSkill${i}`);
    assert.ok(r, `${where}: skill ${i + 1} shows`);
    const inside = texts.filter((t) => t.x >= r.x - 1 && t.y >= r.y - 1 && t.x + t.w <= r.x + r.w + 1 && t.y + t.h <= r.y + r.h + 1);
    assert.equal(inside.length, 1, `${where}: skill ${i + 1}'s caption as drawn: ${JSON.stringify(inside.map((t) => t.text))}`);
  }
}
// The top panel of the menu's screens besides its texts.
const topPanelElements = ['OnBackButtonClick', 'imgPlayerProfile', 'scoreSlider', 'winTopPanel/btnStore', 'AdBanner'];
// The top panel's name row (the animal's name, its experience), and the captions beside it.
const topNameRow = ['winTopPanel/txtPlayerName', 'winTopPanel/txtLevelUpRequiredScore'];
const topPanelCaptions = ['OnBackButtonClick', 'winTopPanel/txtCoins'];
// The same in the hunt's HUD: the animal's name over its level, and the balances.
const hudNameColumn = ['txtPlayerName'];
const hudCaptions = ['GamePlayUIHandler/txtCoins'];

// Puts `files` in the site's storage, from a page of the site's origin where the game does
// not run (so nothing of the game writes over them).
async function store(page, files) {
  await page.goto(`${url}manifest.webmanifest`);
  await page.evaluate(async (entries) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('marrowfen', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
      const transaction = db.transaction('files', 'readwrite');
      for (const [path, text] of entries) transaction.objectStore('files').put(new TextEncoder().encode(text), path);
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, Object.entries(files));
  await page.waitForLoadState('networkidle');  // the browser's own requests for that page
}
// The text of the file at `path` in the site's storage as it is now, or null.
function storedText(page, path) {
  return page.evaluate(async (p) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('marrowfen', 1);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const bytes = await new Promise((resolve, reject) => {
      const request = db.transaction('files').objectStore('files').get(p);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    db.close();
    return bytes ? new TextDecoder().decode(bytes) : null;
  }, path);
}
// The touch stick's centre (over the direction controls) and a touch session of the page.
async function touchControls(page, context) {
  const up = await rect(page, 'btnUp'), down = await rect(page, 'btnDown');
  const cdp = await context.newCDPSession(page);
  return {
    stick: { x: up.x + up.w / 2, y: (up.y + down.y + down.h) / 2 },
    attack: centre(await rect(page, 'btnAttack')),
    touch: (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }),
  };
}
// The living target nearest the player, from the console's animals list.
async function nearestAnimal(page) {
  let best = null;
  for (const line of await run(page, 'animals')) {
    const x = Number(/\bx=(-?[\d.]+)/.exec(line)?.[1]), z = Number(/\bz=(-?[\d.]+)/.exec(line)?.[1]);
    const d = Number(/distance=([\d.]+)/.exec(line)?.[1]);
    if (Number.isFinite(d) && (!best || d < best.d)) best = { x, z, d };
  }
  return best;
}
// The phone's colour at a page point (CSS px) of the game's canvas.
async function colourAt(page, x, y) {
  return page.evaluate(([px, py]) => {
    const canvas = document.querySelector('canvas');
    const k = canvas.width / canvas.clientWidth;
    const d = canvas.getContext('2d').getImageData(Math.round(px * k), Math.round(py * k), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, [x, y]);
}

describe('the browser build', () => {
  test('desktop: mouse to the main menu, keys move the player, a mission is won, a reload keeps it', async (t) => {
    const { context, page } = await open(t);
    await toMainMenu(page, 'desktop');
    await shot(page, 'desktop-main-menu');
    await toGameplay(page, 'desktop');
    await clickAt(page, 'CloseDailoge');
    await run(page, 'step');
    await shot(page, 'desktop-hunt');
    // Keys are the input here: the hint shows in the hunt, and nothing of the HUD covers another.
    assert.ok((await drawnTexts(page)).some((t) => t.text === keyHint), 'the key hint is drawn');
    await huntClearOfEachOther(page, 'desktop');
    // Not through the pause window.
    await clickAt(page, 'btnPause');
    await closeAds(page);
    await shot(page, 'desktop-paused');
    assert.ok(!(await drawnTexts(page)).some((t) => t.text === keyHint), 'no key hint over the pause window');
    await clickAt(page, 'btnResume');
    await run(page, 'step');
    assert.ok((await drawnTexts(page)).some((t) => t.text === keyHint), 'the key hint is back after the pause');

    // One key held: the player runs one way; two held: both ways at once.
    // (Held for 0.6 s of the game's clock, however slowly the machine runs it.)
    let from = await player(page);
    await page.keyboard.down('KeyW');
    await run(page, 'wait 0.6');
    await page.keyboard.up('KeyW');
    let to = await player(page);
    assert.ok(Math.hypot(to.x - from.x, to.z - from.z) > 1, `W moved ${JSON.stringify([from, to])}`);
    from = to;
    await page.keyboard.down('ArrowRight');
    await page.keyboard.down('ArrowDown');
    await run(page, 'wait 0.6');
    await page.keyboard.up('ArrowRight');
    await page.keyboard.up('ArrowDown');
    to = await player(page);
    assert.ok(Math.abs(to.x - from.x) > 0.5 && Math.abs(to.z - from.z) > 0.5, `diagonal: ${JSON.stringify([from, to])}`);
    await shot(page, 'desktop-hunt-moved');

    const coinsBefore = Number((await run(page, 'prefs TotalCoins'))[0]);
    assert.deepEqual((await run(page, 'kill Gazelle')).filter((l) => l.startsWith('error')), []);
    await run(page, 'wait 3.2');
    assert.deepEqual(await run(page, 'active winLevelUp'), ['true']);
    await closeAds(page);
    await shot(page, 'desktop-mission-won');
    assert.ok(!(await drawnTexts(page)).some((t) => t.text === keyHint), 'no key hint over the success window');
    const coins = Number((await run(page, 'prefs TotalCoins'))[0]);
    assert.ok(coins > coinsBefore, `coins ${coinsBefore} -> ${coins}`);
    const progress = (await run(page, 'prefs SaveMapData'))[0];

    // The storage has the batch that holds them.
    await until(page, async () => {
      const stored = JSON.parse((await storedText(page, '/marrowfen/preferences.json')) ?? '{}');
      return String(stored.TotalCoins) === String(coins) && String(stored.SaveMapData) === progress;
    }, 'the coins and the progress never reached the storage');
    await page.reload();
    await page.evaluate(() => window.marrowfen.ready);
    assert.equal(Number((await run(page, 'prefs TotalCoins'))[0]), coins);
    assert.equal((await run(page, 'prefs SaveMapData'))[0], progress);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('phone: taps on controls, the stick moves the player while a second finger attacks', async (t) => {
    const { context, page } = await open(t, { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    await run(page, 'wait 5.1');
    await press(page, 'LoadScene', { touch: true });
    await run(page, 'wait 4');
    await closeAds(page);  // the app-open ad; the banner follows it
    await run(page, 'wait 1');
    await shot(page, 'phone-main-menu');
    await bannerClearOf(page, ['menuObj/Text#1', 'menuObj/Text#2', 'Play', 'Rat', 'promo1', 'btnSettings', 'OnExitClick']);
    await press(page, 'Play', { touch: true });
    await closeAds(page);
    await shot(page, 'phone-animal-selection');
    await bannerClearOf(page, ['winTopPanel/txtCoins', 'winTopPanel/txtDiamonds', 'winTopPanel/btnStore', 'btnPlay']);
    await clearOfEachOther(page, 'phone animal selection', topPanelElements);
    await topRowMargin(page, 'phone animal selection', topNameRow, topPanelCaptions);
    // No network, no banner; it is back with the network.
    await run(page, 'net off');
    await run(page, 'wait 0.2');
    await drawn(page);
    assert.equal(await rect(page, 'AdBanner'), null, 'no banner offline');
    await shot(page, 'phone-animal-selection-offline');
    await run(page, 'net on');
    await run(page, 'wait 0.2');
    await drawn(page);
    assert.ok(await rect(page, 'AdBanner'), 'the banner is back online');
    await press(page, 'btnPlay', { touch: true });
    await shot(page, 'phone-map-selection');
    await press(page, 'btnStart', { touch: true });
    await run(page, 'wait 5.5');
    await closeAds(page);
    await dialogClearOfRadar(page, 'phone');
    await press(page, 'CloseDailoge', { touch: true });
    await run(page, 'step');
    assert.deepEqual(await run(page, 'active DailogCanvas'), ['false'], 'a tap closes the intro');
    await topRowMargin(page, 'phone hunt', hudNameColumn, hudCaptions);
    await shot(page, 'phone-hunt');

    // A phone plays by touch: no key hint, and nothing of the HUD covers another.
    assert.ok(!(await drawnTexts(page)).some((t) => t.text === keyHint), 'no key hint on a phone');
    await huntClearOfEachOther(page, 'phone');

    // Two thumbs: one holds the stick pushed up, the other taps Attack. (A touch event lists
    // the points it starts or moves; touchEnd the points it ends, all of them when none.)
    const { stick, attack, touch } = await touchControls(page, context);
    const stickFinger = (dx = 0, dy = -60) => ({ x: stick.x + dx, y: stick.y + dy, id: 1 });
    const attackFinger = { x: attack.x, y: attack.y, id: 2 };
    const swinging = async () => /interactable=false/.test((await run(page, 'tree btnAttack'))[0]);
    // (The waits are of the game's clock, however slowly the machine runs it.)
    await touch('touchStart', [stickFinger(0, 0)]);
    await touch('touchMove', [stickFinger()]);
    await run(page, 'wait 0.3');
    const from = await player(page);
    assert.ok(!(await swinging()), 'ready to swing');
    await touch('touchStart', [stickFinger(), attackFinger]);
    await touch('touchEnd', [attackFinger]);
    assert.ok(await swinging(), 'the tap on Attack swings while the stick is held');
    await shot(page, 'phone-stick-and-attack');  // the claw marks of the swing, ahead of the run
    // The stick's finger still runs the animal: lifting the other one let go of nothing.
    await run(page, 'wait 0.3');
    const running = await player(page);
    assert.ok(running.z - from.z > 0.5, `still running north after the tap: ${JSON.stringify([from, running])}`);
    await touch('touchMove', [stickFinger(60, 0)]);
    await run(page, 'wait 0.3');
    const turned = await player(page);
    assert.ok(turned.x - running.x > 0.5, `the stick turns the run east: ${JSON.stringify([running, turned])}`);
    // Held the other way round: the attack finger stays down while the stick's lets go.
    await run(page, 'wait 1.2');  // the swing has cooled down
    await touch('touchStart', [stickFinger(60, 0), attackFinger]);
    await touch('touchEnd', [stickFinger(60, 0)]);
    await run(page, 'wait 0.2');
    const stopped = await player(page);
    await run(page, 'wait 0.3');
    assert.deepEqual(await player(page), stopped, 'the stick let go: the animal stands');
    await touch('touchEnd', [attackFinger]);
    assert.ok(await swinging(), 'the attack finger lifted last still swings');

    // The page losing its focus (a call, a notification) lets go of the stick, as a lifted
    // finger would: the animal does not run on by itself.
    await touch('touchStart', [stickFinger()]);
    await run(page, 'wait 0.2');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await run(page, 'wait 0.1');
    const left = await player(page);
    await run(page, 'wait 0.3');
    assert.deepEqual(await player(page), left, 'no finger on the stick after the page lost focus');
    await touch('touchEnd', []);

    // A window opened over the touch controls takes the stick from the finger on it: paused
    // while running and resumed, the animal stands until the stick is touched again.
    const tapWith = async (id, name, held) => {
      const r = await rect(page, name);
      await touch('touchStart', [...held, { x: r.x + r.w / 2, y: r.y + r.h / 2, id }]);
      await touch('touchEnd', [{ x: r.x + r.w / 2, y: r.y + r.h / 2, id }]);
    };
    await touch('touchStart', [stickFinger()]);
    await run(page, 'wait 0.2');
    await tapWith(3, 'btnPause', [stickFinger()]);
    await drawn(page);  // with the interstitial the pause brings
    for (let id = 4; await rect(page, 'AdClose'); id++) {
      await tapWith(id, 'AdClose', [stickFinger()]);
      await run(page, 'wait 0.3');
      await drawn(page);
    }
    await drawn(page);
    await shot(page, 'phone-paused');
    await tapWith(9, 'btnResume', [stickFinger()]);
    await drawn(page);
    assert.deepEqual(await run(page, 'timescale'), ['1'], 'resumed');
    await run(page, 'wait 0.1');
    const resumed = await player(page);
    await run(page, 'wait 0.3');
    assert.deepEqual(await player(page), resumed, 'the pause window took the stick');
    await touch('touchEnd', []);

    // Held upright the phone is too narrow: a notice, and the game waits.
    await page.setViewportSize({ width: 390, height: 844 });
    await shot(page, 'phone-upright');
    await page.setViewportSize({ width: 844, height: 390 });
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('small phone: a player who bought the tiger and the skills hunts as one, by touch alone, and wins', async (t) => {
    // A returning player with 9000 coins and 100 diamonds.
    const prefs = '{\n  "FirstRun": 1,\n  "GameStarter": "true",\n  "TotalCoins": 9000,\n  "TotalDiamonds": 100\n}\n';
    const { context, page } = await open(t, { viewport: { width: 667, height: 375 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
      { '/marrowfen/preferences.json': prefs });
    await run(page, 'wait 5.1');
    await press(page, 'LoadScene', { touch: true });
    await run(page, 'wait 4');
    await closeAds(page);  // the app-open ad; the banner follows it
    await run(page, 'wait 1');
    await bannerClearOf(page, ['menuObj/Text#1', 'menuObj/Text#2', 'Play', 'btnSettings', 'OnExitClick']);
    await press(page, 'Play', { touch: true });
    await closeAds(page);
    await press(page, 'RightClick', { touch: true });
    await press(page, 'btnBuyWithCoins', { touch: true });
    assert.deepEqual(await run(page, 'prefs CurrentPlayer'), ['1'], 'the tiger is bought and chosen');
    await shot(page, 'small-phone-tiger-bought');
    await bannerClearOf(page, ['winTopPanel/txtCoins', 'winTopPanel/txtDiamonds', 'btnPlay']);
    await clearOfEachOther(page, 'small phone animal selection', topPanelElements);
    await topRowMargin(page, 'small phone animal selection', topNameRow, topPanelCaptions);
    // The four skills, bought with diamonds on the skills tab.
    await press(page, 'TopButtonsClick2', { touch: true });
    for (let i = 0; i < 4; i++) {
      await press(page, `OnSkillClick${i}`, { touch: true });
      await press(page, 'btnBuySkill', { touch: true });
    }
    assert.ok((await run(page, 'messages 10')).includes('Skill bought: Killing Bite'), 'the skills are bought');
    await press(page, 'btnPlay', { touch: true });
    await press(page, 'btnStart', { touch: true });
    await run(page, 'wait 5.5');
    await closeAds(page);
    await dialogClearOfRadar(page, 'small phone');
    await press(page, 'CloseDailoge', { touch: true });
    await run(page, 'step');
    assert.match((await run(page, 'player'))[0], /^Player Tiger /);
    await topRowMargin(page, 'small phone hunt', hudNameColumn, hudCaptions);
    // The skill bar: one line a control, ready and waiting for the hit alike.
    await skillCaptionsOnOneLine(page, 'small phone, skills ready');
    await press(page, 'UseSkill3', { touch: true });
    await skillCaptionsOnOneLine(page, 'small phone, the Killing Bite used');
    // Drawn as a tiger, not a lion: the body just ahead of the middle is the tiger's orange.
    await drawn(page);
    const size = page.viewportSize();
    const [r, g, b] = await colourAt(page, size.width / 2, size.height / 2 - 6);
    assert.ok(r > 200 && g > 95 && g < 140 && b < 70, `the player's colour ${[r, g, b]}`);
    await shot(page, 'small-phone-tiger-hunt');
    assert.ok(!(await drawnTexts(page)).some((t) => t.text === keyHint), 'no key hint on a phone');
    assert.ok(await huntClearOfEachOther(page, 'small phone') > 0, 'the edge pointer was drawn and checked');

    // The hunt by touch: a finger holds the stick towards the gazelle, a second one taps
    // Attack whenever it is in reach.
    const { stick, attack, touch } = await touchControls(page, context);
    const finger = (x, y) => ({ x, y, id: 1 });
    await touch('touchStart', [finger(stick.x, stick.y)]);
    let held = finger(stick.x, stick.y), taps = 0, won = false;
    let steps = 0;
    for (; steps < 400 && !won; steps++) {
      const target = await nearestAnimal(page);
      if (target) {
        const me = await player(page);
        const dx = target.x - me.x, dz = target.z - me.z, d = Math.hypot(dx, dz) || 1;
        held = finger(stick.x + (dx / d) * 50, stick.y - (dz / d) * 50);
        await touch('touchMove', [held]);
        if (target.d < 4) {
          // (A touch event lists the points it starts, moves or ends.)
          await touch('touchStart', [held, { x: attack.x, y: attack.y, id: 2 }]);
          await touch('touchEnd', [{ x: attack.x, y: attack.y, id: 2 }]);
          taps++;
        }
      }
      await run(page, 'wait 0.15');
      won = (await run(page, 'active winLevelUp'))[0] === 'true';
    }
    await touch('touchEnd', []);
    t.diagnostic(`the hunt by touch: ${steps} steps of 0.15 s, ${taps} taps`);
    assert.ok(won, `the mission is won by touch (${taps} taps)`);
    assert.ok((await run(page, 'messages 10')).includes('Gazelle down'));
    await closeAds(page);
    await shot(page, 'small-phone-tiger-won');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a browser that refuses the saves: the player is told, the log has the error, play goes on', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    await context.addInitScript(() => {
      // Storage full: every write transaction is refused as a full quota would be.
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (names, mode, options) {
        if (mode === 'readwrite') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return transaction.call(this, names, mode, options);
      };
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(() => window.marrowfen.ready);
    await run(page, 'wait 5.1');
    await press(page, 'LoadScene');
    await run(page, 'wait 2');
    const log = await run(page, 'log 50');
    assert.ok(log.some((l) => l.startsWith('error: storage: ') && l.includes('storage is full')), log.join('\n'));
    await press(page, 'Play');
    assert.deepEqual(await run(page, 'prefs GameStarter'), ['true'], 'the game goes on with what it set');
    await shot(page, 'storage-full');
    await context.close();
  });

  test('after a first visit the game starts with no connection', async (t) => {
    const { context, page } = await open(t);
    // Once the worker serves the page, it has the whole site in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(page, () => page.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker took the page');
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.marrowfen.ready);
    await run(page, 'wait 5.1');
    assert.deepEqual(await run(page, 'active PrivacypolicyBg'), ['true']);
    await shot(page, 'offline-start');
    await context.close();
  });
});
