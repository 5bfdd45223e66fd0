#!/usr/bin/env node
// The browser build played on a phone-sized touch screen in headless chromium: the title renders,
// play starts level 1, a drag solves it and the passed screen shows, a reload keeps the pass, a
// save at progress 6 opens the daily bonus with the time from the page's own server, and the page
// starts again from its offline worker once the server is gone. The browser's back closes an open
// popup and the page stays; with nothing to close it leaves the page.
// Usage: browser-test.js SITE_DIR [--screens DIR]  (--screens also writes docs pictures, at 2x)
'use strict';
const assert = require('assert');
const os = require('os');
const path = require('path');
const { serve, launch, openPhone, until, load, look, Finger } = require('./browser');

// Places on the 844 x 390 landscape screen, as fractions of it.
const PLAY = [277 / 844, 265 / 390];
const PLAY_FACE = [205 / 844, 262 / 390];  // beside its text
const SAUSAGE = [218 / 844, 200 / 390];
const BOWL = [472 / 844, 333 / 390];
const BACK_FACE = [20 / 844, 27 / 390];  // the back button left of its arrow, clear of its label
const NEXT = [352 / 844, 300 / 390];
const LIST_LEVEL_1 = [141 / 844, 80 / 390];
const LIST_LEVEL_2 = [204 / 844, 80 / 390];
const SETTINGS = [34 / 844, 353 / 390];
const SETTINGS_HEADER = [422 / 844, 43 / 390];

const green = (c) => c.g > c.r + 40 && c.g > c.b + 40;
const orange = (c) => c.r > 150 && c.r - c.b > 100 && c.g > 60 && c.g < 210;

async function main() {
  const site = process.argv[2];
  assert(site, 'usage: browser-test.js SITE_DIR [--screens DIR]');
  const screensAt = process.argv.indexOf('--screens');
  const screens = screensAt > 0 ? process.argv[screensAt + 1] : null;
  const server = await serve({ dir: site, port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  let timeRequests = 0;
  server.on('request', (request) => {
    if (request.url === '/' && request.headers['sec-fetch-mode'] !== 'navigate') ++timeRequests;
  });

  const browser = await launch();
  const { page } = await openPhone(browser, screens ? 2 : 1);
  const shot = async (name) => { if (screens) await page.screenshot({ path: path.join(screens, name) }); };
  const storage = (key) => page.evaluate((k) => localStorage.getItem('tibble/' + k), key);
  const step = (text) => console.log('browser-test: ' + text);
  try {
    await load(page, url);
    await page.waitForTimeout(1500);
    let view = await look(page, [PLAY_FACE]);
    assert(green(view.points[0]), 'the title shows the green play button: ' + JSON.stringify(view.points[0]));
    assert(view.colours > 150, 'the title is a picture, not a flat colour: ' + view.colours + ' colours');
    await shot('title.png');
    step('the title renders');

    const finger = new Finger(page);
    await finger.tap(...SETTINGS);
    await page.waitForTimeout(1000);
    view = await look(page, [SETTINGS_HEADER, PLAY_FACE]);
    assert(orange(view.points[0]) && !green(view.points[1]), 'the settings popup opens: ' + JSON.stringify(view.points));
    const started = await page.evaluate(() => window.tibbleReady);
    await page.goBack();
    await page.waitForTimeout(1000);
    view = await look(page, [SETTINGS_HEADER, PLAY_FACE]);
    assert(!orange(view.points[0]) && green(view.points[1]), 'back closed the popup: ' + JSON.stringify(view.points));
    assert.strictEqual(page.url(), url, 'and the page stayed');
    assert.strictEqual(await page.evaluate(() => window.tibbleReady), started, 'without loading again');
    await page.goBack();
    await until('back with nothing to close to leave the page', async () => page.url() !== url);
    await load(page, url);
    await page.waitForTimeout(1500);
    step('the browser\'s back closes the popup first, then leaves the page');

    await finger.tap(...PLAY);
    await page.waitForTimeout(1500);
    view = await look(page, [BACK_FACE, PLAY_FACE]);
    assert(orange(view.points[0]), 'level 1 shows its back button: ' + JSON.stringify(view.points[0]));
    assert(!green(view.points[1]), 'the play button is gone');
    await page.waitForTimeout(3000);  // the hand shows the gesture first
    await shot('level-1.png');
    step('a touch on play starts level 1');

    await finger.drag(SAUSAGE, BOWL);
    await until('the level to report its pass', async () => page.gameLog.some((l) => l.includes('DoCaseCompleted')), 15000);
    await page.waitForTimeout(1500);
    view = await look(page, [NEXT]);
    assert(green(view.points[0]), 'the passed screen shows its next button: ' + JSON.stringify(view.points[0]));
    assert.strictEqual(await storage('progressIndex'), 'i:1');
    await shot('passed.png');
    step('a drag solves level 1 and the passed screen shows');

    // A value the game did not write (edited by hand) reads as absent and is logged; nothing breaks.
    await page.evaluate(() => localStorage.setItem('tibble/keyCount', 'garbage'));
    await load(page, url, true);
    await page.waitForTimeout(1000);
    assert(page.gameLog.some((l) => l.includes("STORE: 'keyCount' holds a value the game did not write")),
           'a damaged value is logged');
    await finger.tap(...PLAY);
    await page.waitForTimeout(1500);
    view = await look(page, [LIST_LEVEL_1, LIST_LEVEL_2]);
    assert(green(view.points[0]), 'after a reload the list shows level 1 passed: ' + JSON.stringify(view.points[0]));
    assert(orange(view.points[1]), 'and level 2 waiting: ' + JSON.stringify(view.points[1]));
    step('a reload keeps the pass; a damaged value reads as absent');

    await page.evaluate(() => { localStorage.setItem('tibble/progressIndex', 'i:6'); localStorage.removeItem('tibble/DBT'); });
    const asked = timeRequests;
    await load(page, url, true);
    const dbt = await until('the daily bonus to open', () => storage('DBT'), 20000);
    assert.match(dbt, /^s:-?\d+$/, 'the opening time is kept as decimal text: ' + dbt);
    assert(timeRequests > asked, 'the time came from the page\'s server');
    assert(!page.gameLog.some((l) => l.includes('GetNetTime error')), 'the time request succeeded');
    await page.waitForTimeout(1500);
    await shot('daily-bonus.png');
    step('progress 6 with the server\'s time opens the daily bonus');

    await until('the offline worker to take the page', () => page.evaluate(() => !!navigator.serviceWorker.controller));
    await until('the offline worker to keep every file', () => page.evaluate(async () => {
      const names = await caches.keys();
      const cache = names.length ? await caches.open(names[0]) : null;
      return cache && (await cache.keys()).length >= 8;
    }));
    await new Promise((resolve) => { server.close(resolve); for (const s of sockets) s.destroy(); });
    await load(page, url, true);
    await page.waitForTimeout(1500);
    view = await look(page, [PLAY]);
    assert(view.colours > 150, 'offline, the game draws again');
    step('offline, the worker starts the game');
    console.log('browser-test: passed');
  } catch (error) {
    const failed = path.join(os.tmpdir(), 'tibble-browser-test-failure.png');
    if (await page.screenshot({ path: failed }).then(() => true, () => false)) console.log('--- the page at the failure: ' + failed);
    console.log('--- game log ---\n' + page.gameLog.slice(-40).join('\n'));
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('browser-test: FAILED: ' + error.message);
  process.exit(1);
});
