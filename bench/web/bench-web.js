#!/usr/bin/env node
// The browser build's figures in headless chromium on a phone-sized screen:
//   first load    bytes over the wire (gzip as scripts/serve-web serves them) for a fresh visit
//   first frame   milliseconds from navigation to the title's first frame
//   frame time    of a heavy level with the CPU slowed 4x (a stand-in for a mid-range phone),
//                 mean and 95th percentile of requestAnimationFrame intervals over a few seconds
// Usage: bench-web.js SITE_DIR [--level N] [--seconds S]
'use strict';
const { serve, launch, openPhone, until, load } = require('../../tests/web/browser');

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

async function frameTime(browser, url, level, seconds) {
  const { context, page } = await openPhone(browser);
  await load(page, `${url}?scenario=${level}`);
  await page.waitForTimeout(2000);
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const intervals = await page.evaluate((s) => new Promise((resolve) => {
    const out = [];
    let last = performance.now();
    const end = last + s * 1000;
    function tick(now) {
      out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick); else resolve(out.slice(1));
    }
    requestAnimationFrame(tick);
  }), seconds);
  await context.close();
  intervals.sort((a, b) => a - b);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  return { mean, p95: intervals[Math.floor(intervals.length * 0.95)], frames: intervals.length };
}

async function main() {
  const site = process.argv[2] || 'build/web';
  const level = Number(option('--level', '34'));
  const seconds = Number(option('--seconds', '5'));
  const server = await serve({ dir: site, port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const loaded = await firstLoad(browser, url);
    console.log(`first load: ${(loaded.bytes / 1024).toFixed(0)} KiB over the wire (gzip)`);
    for (const [name, b] of [...loaded.perFile].sort((a, b) => b[1] - a[1]))
      console.log(`  ${name.padEnd(24)} ${(b / 1024).toFixed(0)} KiB`);
    console.log(`first title frame: ${loaded.ms.toFixed(0)} ms after navigation`);
    const frames = await frameTime(browser, url, level, seconds);
    console.log(`scenario ${level}, CPU 4x slower: frame ${frames.mean.toFixed(1)} ms mean, ` +
                `${frames.p95.toFixed(1)} ms 95th percentile (${frames.frames} frames)`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('bench-web: ' + error.message);
  process.exit(1);
});
