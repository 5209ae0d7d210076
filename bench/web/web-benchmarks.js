#!/usr/bin/env node
// The web build's speed and size, against a plain SDL page built the same way, in one run of
// headless Chromium:
//   node web-benchmarks.js <web build folder>      (its site/ and plain/ are served)
// Prints each figure with its limit; exits 1 when one is over.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("../../tests/web/node_modules/puppeteer-core");
const { serve } = require("../../web/serve.js");
const { chromium, comparePictureData } = require("../../tests/web/page-tools.js");

const webBuild = path.resolve(process.argv[2] || "build/web");
const RUNS = 3;
const FRAMES = 120;
// So many frames in a row that the browser's GL process falls behind, and its own work shows.
const LONG_RUN = 600;
const COST_RUNS = 5;
const STILL_SECONDS = 8;
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
let over = 0;

function report(name, value, unit, limit, within) {
  const ok = within(value, limit);
  if (!ok) over++;
  console.log(`${ok ? "ok  " : "OVER"} ${name}: ${value} ${unit} (limit ${limit})`);
}

function siteSize() {
  const site = path.join(webBuild, "site");
  let raw = 0;
  let packed = 0;
  for (const name of ["quorvel.js", "quorvel.wasm", "quorvel.data"]) {
    const data = fs.readFileSync(path.join(site, name));
    raw += data.length;
    packed += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { raw, packed };
}

async function until(page, test, timeout = 90000) {
  await page.waitForFunction(test, { timeout, polling: 100 });
}

// From navigation to the first frame the page drew, on a cold cache each time.
async function firstFrame(browser, address) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(address);
    await until(page, () => performance.getEntriesByName("quorvel-first-frame").length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName("quorvel-first-frame")[0].startTime));
    await context.close();
  }
  return median(times);
}

// Lets the page make every WebGL call but the ones SDL reads back do nothing, while
// window.webglMuted is set: what a frame costs the page's own code alone.
function muteWebGL() {
  const proto = WebGLRenderingContext.prototype;
  const kept = new Set(["isContextLost", "getError", "getParameter"]);
  for (const name of Object.getOwnPropertyNames(proto)) {
    const call = Object.getOwnPropertyDescriptor(proto, name).value;
    if (typeof call !== "function" || kept.has(name)) continue;
    proto[name] = function (...args) { return window.webglMuted ? undefined : call.apply(this, args); };
  }
}

// The game's page with the full 13 x 20 board on screen, once nothing moves.
async function fullBoardPage(browser, address, mutable = false) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  if (mutable) await page.evaluateOnNewDocument(muteWebGL);
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(address + "?test");
  await until(page, () => window.quorvelTest && Array.isArray(window.quorvelTest.state().classic));
  await page.evaluate(() => window.quorvelTest.fullBoard());
  // A first game opens with the page on how to play; it is closed as a player closes it.
  const giveUp = Date.now() + 90000;
  for (;;) {
    const state = await page.evaluate(() => window.quorvelTest.state());
    if (state.howToPlayClose) await page.mouse.click(state.howToPlayClose[0], state.howToPlayClose[1]);
    else if (state.pieces.length > 0 && state.pieces.every((piece) => piece.settled) && !state.busy) break;
    if (Date.now() > giveUp) throw new Error(`no board: ${JSON.stringify(state).slice(0, 300)}`);
    await wait(200);
  }
  const state = await page.evaluate(() => window.quorvelTest.state());
  return { context, page, pieces: state.pieces.length, full: state.fullBoard };
}

// Milliseconds per whole frame, drawn in full and finished by WebGL (`draw` is the page's own
// function drawing N such frames at once and giving the milliseconds they took).
async function frameCost(page, draw, frames = FRAMES) {
  await page.evaluate(`${draw}(10)`);
  const costs = [];
  for (let i = 0; i < COST_RUNS; i++) costs.push(await page.evaluate(`${draw}(${frames})`));
  return median(costs) / frames;
}

// What a screen costs while the player does nothing: the share of a core the tab's main thread
// uses, the frames the page presents each second, and how much of the picture changes between
// two screenshots a second apart.
async function screenCost(page) {
  const client = await page.target().createCDPSession();
  await client.send("Performance.enable");
  const sample = async () => {
    const { metrics } = await client.send("Performance.getMetrics");
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    const presented = await page.evaluate(() => Module._quorvel_frames_presented());
    return { busy: value("TaskDuration"), at: value("Timestamp"), presented };
  };
  const start = await sample();
  await wait(STILL_SECONDS * 1000);
  const end = await sample();
  const seconds = end.at - start.at;
  const before = await page.screenshot({ encoding: "base64" });
  await wait(1000);
  const after = await page.screenshot({ encoding: "base64" });
  return { cpu: (end.busy - start.busy) / seconds, fps: (end.presented - start.presented) / seconds,
    changed: await comparePictureData(page, `data:image/png;base64,${before}`, `data:image/png;base64,${after}`) };
}

async function tapWhen(page, what) {
  const state = await stateWhen(page, (s) => Array.isArray(s[what]), what);
  await page.mouse.click(state[what][0], state[what][1]);
}

async function stateWhen(page, test, what) {
  const giveUp = Date.now() + 90000;
  for (;;) {
    const state = await page.evaluate(() => window.quorvelTest && window.quorvelTest.state());
    if (state && test(state)) return state;
    if (Date.now() > giveUp) throw new Error(`no ${what}: ${JSON.stringify(state).slice(0, 300)}`);
    await wait(200);
  }
}

// A game dealt and at rest: the how-to-play page closed, every piece settled.
async function gameAtRest(page) {
  await tapWhen(page, "classic");
  for (;;) {
    const state = await stateWhen(page, (s) => s.howToPlayClose ||
      (s.pieces.length > 0 && s.pieces.every((piece) => piece.settled) && !s.busy), "board at rest");
    if (!state.howToPlayClose) return;
    await page.mouse.click(state.howToPlayClose[0], state.howToPlayClose[1]);
    await wait(300);
  }
}

// Each screen the player may leave standing, reached as a player reaches it, with what still
// moves on it; the last is held still, for what a screen that stands still costs.
const SCREENS = [
  { name: "start screen (its cards move)", reach: async () => {} },
  { name: "statistics (the cards beside it move)", reach: (page) => tapWhen(page, "statistics") },
  { name: "game at rest (its clock and the time bar's spark move)", reach: gameAtRest },
  { name: "pause (its Resume button glows)", reach: async (page) => { await gameAtRest(page); await page.keyboard.press("KeyP"); } },
  { name: "still screen (the game at rest, its time held)", reach: async (page) => {
    await gameAtRest(page);
    await page.evaluate(() => window.quorvelTest.holdTime(true));
  } },
];

async function screenCosts(browser, address) {
  for (const screen of SCREENS) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(address + "?test");
    await stateWhen(page, (s) => Array.isArray(s.classic), "start screen");
    await screen.reach(page);
    await wait(3000);
    const cost = await screenCost(page);
    await context.close();
    report(`${screen.name}, the tab's main thread`, (cost.cpu * 100).toFixed(1), "% of a core", 5, (value, limit) => value < limit);
    const where = cost.changed.box ? `, within x ${cost.changed.box[0]}-${cost.changed.box[2]}, y ${cost.changed.box[1]}-${cost.changed.box[3]}` : "";
    console.log(`     ${cost.fps.toFixed(1)} frames presented a second; ${(cost.changed.differingShare * 100).toFixed(2)} % of the picture changed in a second${where}`);
  }
}

// Where a frame's time goes: the page's own code with WebGL's calls doing nothing, and a frame
// that is not drawn again because nothing changed (the game's time held).
async function frameParts(browser, base, pictures) {
  const { context, page } = await fullBoardPage(browser, base + "site/", true);
  const muted = async (draw) => {
    await page.evaluate(() => { window.webglMuted = true; });
    const cost = await frameCost(page, draw);
    await page.evaluate(() => { window.webglMuted = false; });
    return cost;
  };
  const whole = await frameCost(page, "window.quorvelTest.frameCost");
  const code = await muted("window.quorvelTest.frameCost");
  const long = await frameCost(page, "window.quorvelTest.frameCost", LONG_RUN);
  await page.evaluate(() => window.quorvelTest.holdTime(true));
  const kept = await frameCost(page, "window.quorvelTest.keptFrameCost");
  await context.close();
  const plainContext = await browser.createIncognitoBrowserContext();
  const plain = await plainContext.newPage();
  await plain.evaluateOnNewDocument(muteWebGL);
  await plain.evaluateOnNewDocument((places) => { window.plainPictures = places; }, pictures);
  await plain.setViewport({ width: 1280, height: 720 });
  await plain.goto(base + "plain/");
  await until(plain, () => performance.getEntriesByName("quorvel-first-frame").length > 0);
  const plainWhole = await frameCost(plain, "Module._plain_frame_cost");
  await plain.evaluate(() => { window.webglMuted = true; });
  const plainCode = await frameCost(plain, "Module._plain_frame_cost");
  await plain.evaluate(() => { window.webglMuted = false; });
  const plainLong = await frameCost(plain, "Module._plain_frame_cost", LONG_RUN);
  await plainContext.close();
  console.log(`     where it goes: the game's frame ${whole.toFixed(3)} ms, of it ${code.toFixed(3)} ms its own code ` +
    `(scene, recording, replay, SDL) and ${(whole - code).toFixed(3)} ms WebGL; a frame not drawn again ` +
    `(nothing changed) ${kept.toFixed(3)} ms; the plain page ${plainWhole.toFixed(3)} ms, of it ${plainCode.toFixed(3)} ms its own code`);
  console.log(`     ${LONG_RUN} frames in a row, where the browser's GL falls behind: the game ${long.toFixed(3)} ms a frame, ` +
    `the plain page ${plainLong.toFixed(3)} ms (${(long / plainLong).toFixed(1)} x)`);
}

// Milliseconds per frame of the plain page, drawing `pictures` ([x, y, width, height] each) or,
// with none, what its address asks for.
async function plainFrameCost(browser, address, pictures) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  if (pictures) await page.evaluateOnNewDocument((places) => { window.plainPictures = places; }, pictures);
  await page.goto(address);
  await until(page, () => performance.getEntriesByName("quorvel-first-frame").length > 0);
  const cost = await frameCost(page, "Module._plain_frame_cost");
  await context.close();
  return cost;
}

async function main() {
  const size = siteSize();
  report("site size, gzip-compressed (script, WebAssembly, packed assets)", (size.packed / 1e6).toFixed(2), "MB", 12,
    (value, limit) => value <= limit);
  console.log(`     (${(size.raw / 1e6).toFixed(2)} MB uncompressed)`);

  const server = await serve(webBuild, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorvel-bench-"));
  const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: "new", args, userDataDir: profile });
  try {
    const game = await firstFrame(browser, base + "site/");
    const plain = await firstFrame(browser, base + "plain/");
    report(`first frame: game ${game.toFixed(0)} ms, plain SDL page ${plain.toFixed(0)} ms; ratio`,
      (game / plain).toFixed(2), "x", 3, (value, limit) => value <= limit);

    const { context, page, pieces, full } = await fullBoardPage(browser, base + "site/");
    const board = await frameCost(page, "window.quorvelTest.frameCost");
    const framePictures = await page.evaluate(() => window.quorvelTest.framePictures());
    await context.close();
    const named = full ? "the full 13x20 board" : "the largest board dealt";
    // The yardstick draws every picture of the game's frame, at its size and place, as copies
    // of one picture (batched by SDL into one draw); the pieces alone, smaller and without the
    // background, are printed beside it.
    const everyPicture = await plainFrameCost(browser, base + "plain/", framePictures);
    const piecesOnly = await plainFrameCost(browser, base + `plain/?pictures=${pieces}`, null);
    report(`frame cost: ${named} (${pieces} pieces) ${board.toFixed(3)} ms, plain page with its ${framePictures.length} pictures ${everyPicture.toFixed(3)} ms; ratio`,
      (board / everyPicture).toFixed(2), "x", 1.2, (value, limit) => value <= limit);
    console.log(`     (a plain page with ${pieces} pictures of 56x56 alone: ${piecesOnly.toFixed(3)} ms, ratio ${(board / piecesOnly).toFixed(2)} x)`);
    await frameParts(browser, base, framePictures);

    await screenCosts(browser, base + "site/");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(over ? 1 : 0);
}

main().catch((error) => {
  console.error(`benchmark failed: ${error.message}`);
  process.exit(2);
});
