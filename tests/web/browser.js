// What the browser test and the browser benchmark share: the site served on loopback, the system's
// chromium (headless, WebGL on its software rasteriser) with a phone's touch screen, and a few ways
// to look at and touch the game.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../scripts/serve-web');

// A phone held sideways, in CSS pixels.
const PHONE = { width: 844, height: 390 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('chromium is not installed (scripts/install-deps installs it)');
}

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

async function openPhone(browser, scale = 1) {
  const context = await browser.newContext({
    viewport: PHONE, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.gameLog = [];
  page.on('console', (message) => page.gameLog.push(message.text()));
  page.on('pageerror', (error) => page.gameLog.push('PAGE ERROR: ' + error.message));
  return { context, page };
}

async function until(what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Loads the page and waits for the game's first frame; the milliseconds from navigation to it.
async function load(page, url, reload = false) {
  if (reload) await page.reload(); else await page.goto(url);
  await until('the game to start', () => page.evaluate(() => window.tibbleReady), 90000);
  return page.evaluate(() => window.tibbleReady);
}

// The colours on screen at points given as fractions of the view, and how many distinct colours
// (in steps of 16) the whole view shows.
async function look(page, points) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ png, points }) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const data = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const at = ([fx, fy]) => {
      const i = (Math.floor(fy * bitmap.height) * bitmap.width + Math.floor(fx * bitmap.width)) * 4;
      return { r: data[i], g: data[i + 1], b: data[i + 2] };
    };
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | (data[i + 2] >> 4));
    return { points: points.map(at), colours: colours.size };
  }, { png, points });
}

// A finger on the touch screen, through the browser's own touch events.
class Finger {
  constructor(page) {
    this.page = page;
  }
  async send(type, fx, fy) {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    const touchPoints = type === 'touchEnd' ? [] : [{ x: fx * PHONE.width, y: fy * PHONE.height, id: 1 }];
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async tap(fx, fy) {
    await this.send('touchStart', fx, fy);
    await this.page.waitForTimeout(80);
    await this.send('touchEnd', fx, fy);
  }
  async drag(from, to, steps = 20) {
    await this.send('touchStart', from[0], from[1]);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.send('touchMove', from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
      await this.page.waitForTimeout(30);
    }
    await this.send('touchEnd', to[0], to[1]);
  }
}

module.exports = { PHONE, serve, launch, openPhone, until, load, look, Finger };
