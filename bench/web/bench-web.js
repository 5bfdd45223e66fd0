#!/usr/bin/env node
// The browser build's figures in headless chromium on a phone-sized screen:
//   first load    bytes over the wire (gzip as scripts/serve-web serves them) for a fresh visit
//   first frame   milliseconds from navigation to the title's first frame (the median of a few visits)
//   frame time    of every level in the play order with the CPU slowed 4x (a stand-in for a mid-range
//                 phone), then of the heaviest of them again over a longer run
// A level's frame time is the main thread's work in the game's animation-frame callback (the game's
// step and its WebGL calls): median, mean and 95th percentile, from two seconds after the level
// starts (its first frames also make the music); levels are ranked by the median, which the
// machine's other load disturbs least. The interval between frames is shown beside it (it holds
// the browser's own drawing too, on the software rasteriser here).
// Usage: bench-web.js SITE_DIR [--visits N] [--levels 1,139,...] [--seconds S] [--heaviest-seconds S]
'use strict';
const { serve, launch, openPhone, load } = require('../../tests/web/browser');

// The play order (game/core/Catalogue.cpp).
const PLAY_ORDER = [1, 139, 54, 45, 7, 35, 9, 10, 101, 30, 12, 64, 42, 13, 34, 102, 4, 11, 19, 15, 20, 47, 24, 33,
                    25, 63, 22, 43, 8, 17, 16, 57, 32, 53, 65, 50, 55, 52, 77, 91, 201, 90, 79, 95, 96, 88, 78, 5];

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
}

async function firstLoad(browser, url) {
  const { context, page } = await openPhone(browser);
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  const perFile = new Map();
  const urls = new Map();
  session.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  session.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
    const name = (urls.get(e.requestId) || '?').replace(url, '/');
    perFile.set(name, (perFile.get(name) || 0) + e.encodedDataLength);
  });
  const ms = await load(page, url);
  await page.waitForTimeout(500);
  await context.close();
  return { bytes, ms, perFile };
}

// Times every animation-frame callback of the page (the game's frame among them).
function timeFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.tibbleFrames = { work: [], at: [] };
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    callback(now);
    window.tibbleFrames.work.push(performance.now() - start);
    window.tibbleFrames.at.push(start);
  });
}

const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(values.length, 1);
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor(values.length * p)] || 0;

async function levelFrames(page, session, url, level, seconds) {
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await load(page, `${url}?scenario=${level}`);
  await page.waitForTimeout(2000);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.evaluate(() => { window.tibbleFrames.work = []; window.tibbleFrames.at = []; });
  await page.waitForTimeout(seconds * 1000);
  const { work, at } = await page.evaluate(() => window.tibbleFrames);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const intervals = at.slice(1).map((t, i) => t - at[i]);
  return { level, frames: work.length, median: percentile(work, 0.5), mean: mean(work), p95: percentile(work, 0.95),
           interval: mean(intervals) };
}

const describe = (f) => `scenario ${String(f.level).padStart(3)}: frame work ${f.median.toFixed(1)} ms median, ` +
                        `${f.mean.toFixed(1)} ms mean, ` +
                        `${f.p95.toFixed(1)} ms 95th percentile, a frame every ${f.interval.toFixed(1)} ms ` +
                        `(${f.frames} frames)`;

async function main() {
  const site = process.argv[2] || 'build/web';
  const levels = option('--levels', PLAY_ORDER.join(',')).split(',').map(Number);
  const seconds = Number(option('--seconds', '3'));
  const heaviestSeconds = Number(option('--heaviest-seconds', '8'));
  const visits = Number(option('--visits', '5'));
  const server = await serve({ dir: site, port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const loads = [];
    for (let i = 0; i < visits; ++i) loads.push(await firstLoad(browser, url));
    const loaded = loads[0];
    console.log(`first load: ${(loaded.bytes / 1024).toFixed(0)} KiB over the wire (gzip)`);
    for (const [name, b] of [...loaded.perFile].sort((a, b) => b[1] - a[1]))
      console.log(`  ${name.padEnd(24)} ${(b / 1024).toFixed(0)} KiB`);
    const ms = loads.map((l) => l.ms);
    console.log(`first title frame: ${percentile(ms, 0.5).toFixed(0)} ms after navigation (median of ${visits} ` +
                `fresh visits: ${ms.map((m) => m.toFixed(0)).join(', ')})`);

    const { context, page } = await openPhone(browser);
    await page.addInitScript(timeFrames);
    const session = await context.newCDPSession(page);
    console.log(`every level, CPU 4x slower, ${seconds} s each from two seconds after its start:`);
    const all = [];
    for (const level of levels) {
      const f = await levelFrames(page, session, url, level, seconds);
      console.log('  ' + describe(f));
      all.push(f);
    }
    all.sort((a, b) => b.median - a.median);
    console.log('heaviest: ' + all.slice(0, 5).map((f) => `${f.level} (${f.median.toFixed(1)} ms)`).join(', '));
    const heaviest = await levelFrames(page, session, url, all[0].level, heaviestSeconds);
    console.log(`the heaviest level again over ${heaviestSeconds} s: ` + describe(heaviest));
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('bench-web: ' + error.message);
  process.exit(1);
});
