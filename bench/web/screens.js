#!/usr/bin/env node
// Screenshots of the page for comparing the picture before and after a renderer change: the
// start screen, a game (the same deal every run) and its pause, in English and Vietnamese, at
// 1280x720 and on a 390x844 phone. With a second folder it compares each pair of shots.
//   node screens.js <web build folder> <shots folder> [<shots folder to compare with>]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("../../tests/web/node_modules/puppeteer-core");
const { serve } = require("../../web/serve.js");
const { chromium, comparePictureData, pngData } = require("../../tests/web/page-tools.js");

const [webBuild, shotsDir, compareDir] = process.argv.slice(2);
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const VIEWPORTS = [
  { name: "1280x720", width: 1280, height: 720, deviceScaleFactor: 1 },
  { name: "phone", width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const LANGUAGES = ["en-US", "vi-VN"];

async function stateWhen(page, test, what) {
  const giveUp = Date.now() + 90000;
  for (;;) {
    const state = await page.evaluate(() => window.quorvelTest && window.quorvelTest.state()).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > giveUp) throw new Error(`no ${what}: ${JSON.stringify(state).slice(0, 300)}`);
    await wait(100);
  }
}

async function tap(page, point, touch) {
  if (touch) await page.touchscreen.tap(point[0], point[1]);
  else await page.mouse.click(point[0], point[1]);
}

async function shoot(browser, base, viewport, language) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((tag) => {
    Object.defineProperty(Navigator.prototype, "language", { get: () => tag });
    Object.defineProperty(Navigator.prototype, "languages", { get: () => [tag] });
  }, language);
  await page.setViewport(viewport);
  await page.goto(`${base}site/?test&seed=7`);
  const touch = !!viewport.hasTouch;
  const menu = await stateWhen(page, (s) => Array.isArray(s.classic) && s.pieces.length === 0, "start screen");
  await wait(2000);
  const prefix = path.join(shotsDir, `${language}-${viewport.name}`);
  await page.screenshot({ path: `${prefix}-menu.png` });
  await tap(page, menu.classic, touch);
  for (;;) {
    const state = await stateWhen(page, (s) => s.howToPlayClose || (s.pieces.length > 0 && s.pieces.every((p) => p.settled) && !s.busy), "board");
    if (!state.howToPlayClose) break;
    await tap(page, state.howToPlayClose, touch);
    await wait(300);
  }
  await wait(1500);
  await page.screenshot({ path: `${prefix}-game.png` });
  await page.keyboard.press("KeyP");
  await wait(2000);
  await page.screenshot({ path: `${prefix}-pause.png` });
  await context.close();
}

async function main() {
  fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serve(path.resolve(webBuild), 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorvel-shots-"));
  const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: "new", args, userDataDir: profile });
  try {
    for (const language of LANGUAGES) for (const viewport of VIEWPORTS) await shoot(browser, base, viewport, language);
    if (compareDir) {
      const page = await browser.newPage();
      for (const name of fs.readdirSync(shotsDir).filter((file) => file.endsWith(".png")).sort()) {
        const result = await comparePictureData(page, pngData(path.join(compareDir, name)), pngData(path.join(shotsDir, name)));
        const where = result.box ? `, within x ${result.box[0]}-${result.box[2]}, y ${result.box[1]}-${result.box[3]}` : "";
        console.log(`${name}: mean ${result.mean.toFixed(3)}, differing ${(result.differingShare * 100).toFixed(2)} %, ` +
          `far ${(result.farShare * 100).toFixed(3)} %${where}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`screens failed: ${error.message}`);
  process.exit(2);
});
