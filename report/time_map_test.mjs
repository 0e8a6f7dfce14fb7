// Drives the report's time map in headless Chromium (Debian's, through
// playwright-core) and checks it against files the page does not make: the
// events file and the table.
//   node time_map_test.mjs EXACT.html EVENTS.csv TABLE.csv SAMPLED.html YEARS WORKDIR CLOCKS.html
// EXACT.html is the report made with --config from TABLE.csv, EVENTS.csv its
// --events; SAMPLED.html a report without --config over YEARS calendar years;
// CLOCKS.html one of a table whose columns are "tSun Con nMoo", "pMoo Con
// nSun", "dSun Squ nMar" and "pVen Tri nJup", the last never in force.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [exactPage, eventsPath, tablePath, sampledPage, years, work, clocksPage] = process.argv.slice(2);
let failures = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}${ok ? '' : ': ' + detail}`);
  if (!ok) failures++;
}
function same(what, expected, found) {
  const e = JSON.stringify(expected), f = JSON.stringify(found);
  check(what, e === f, `expected ${e}\n   found ${f}`);
}

// ---- what the page should show, from the events file and the table ----------
function fields(line) { return line.split(';').slice(0, -1).map((f) => f.replace(/^"|"$/g, '')); }
const events = readFileSync(eventsPath, 'utf8').trim().split('\n').slice(1).map((line) => {
  const [transit, event, moment, ut, orb, motion] = fields(line);
  return { transit, event, moment, ut, orb, motion };
});
const windows = [];
const open = {};
for (const e of events) {
  if (e.event === 'enters' || e.event === 'in orb at start') {
    open[e.transit] = { transit: e.transit, from: e.moment, events: [e] };
  } else if (open[e.transit]) {
    open[e.transit].events.push(e);
    if (e.event === 'leaves' || e.event === 'in orb at end') {
      open[e.transit].to = e.moment;
      windows.push(open[e.transit]);
      delete open[e.transit];
    }
  }
}
const table = readFileSync(tablePath, 'utf8').trim().split('\n').map(fields);
const titles = table[0].slice(1);
const peakOf = {};
titles.forEach((t, i) => {
  peakOf[t] = Math.max(...table.slice(1).map((r) => parseFloat(r[i + 1].replace(',', '.'))));
});
const transits = [...new Set(windows.map((w) => w.transit))];
const parts = (t) => { const m = /^t(\S+) (\S+) n(\S+)$/.exec(t); return { body: m[1], aspect: m[2], point: m[3] }; };

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => { if (!r.url().startsWith('file:')) errors.push('fetched ' + r.url()); });
  await page.goto(pathToFileURL(exactPage).href);
  await page.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0);

  // Bars: one per window, from entering to leaving to the second, drawn
  // where the axis puts those moments.
  const bars = await page.evaluate(() => window.vxTimeMap.bars());
  const key = (b) => `${b.transit || b.title}|${b.from}|${b.to}`;
  same('bars equal the windows of the events file', windows.map(key).sort(), bars.map(key).sort());
  const offAxis = bars.filter((b) => Math.abs(b.x0 - b.x0Expected) > 0.5 || Math.abs(b.x1 - b.x1Expected) > 0.5);
  same('every bar drawn at its moments on the axis', [], offAxis);
  same('one row per transit', transits.slice().sort(),
       (await page.evaluate(() => window.vxTimeMap.rows())).slice().sort());
  same('shown N of M', `shown ${transits.length} of ${transits.length} transits`,
       await page.textContent('#vx-shown'));

  // Hover: the tooltip of a window with exact passes and stations holds each
  // of its moments as the events file writes them, on both clocks.
  const rich = windows.filter((w) => w.events.some((e) => e.event === 'station') &&
                                     w.events.some((e) => e.event === 'exact'))[0] || windows[0];
  const bar = bars.find((b) => key(b) === key(rich));
  const box = await page.locator('#vx-map').boundingBox();
  const mid = Math.max(bar.x0, 0) + (Math.min(bar.x1, box.width) - Math.max(bar.x0, 0)) / 3;
  await page.mouse.move(box.x + mid, box.y + bar.y);
  await page.waitForSelector('.vx-tooltip', { state: 'visible' });
  const tip = await page.textContent('.vx-tooltip');
  const missing = rich.events.flatMap((e) => [e.moment, e.ut]).filter((m) => !tip.includes(m));
  same(`hover on ${rich.transit} shows its ${rich.events.length} moments`, [], missing);
  check('hover names the transit', tip.includes(rich.transit), tip);

  // Filters: exactly the matching rows, each alone and together.
  const rowsNow = async () => (await page.evaluate(() => window.vxTimeMap.rows())).slice().sort();
  const filterCases = [
    { what: 'body Sat', set: { '#vx-body': 'Sat' }, keep: (t) => parts(t).body === 'Sat' },
    { what: 'aspect Squ', set: { '#vx-aspect': 'Squ' }, keep: (t) => parts(t).aspect === 'Squ' },
    { what: 'point Sun', set: { '#vx-point': 'Sun' }, keep: (t) => parts(t).point === 'Sun' },
    { what: 'power 100', fill: { '#vx-min': '100' }, keep: (t) => peakOf[t] >= 100 },
    { what: 'search "squ nsun"', fill: { '#vx-q': 'squ nsun' }, keep: (t) => / Squ nSun$/.test(t) },
    { what: 'aspect Squ and power 50', set: { '#vx-aspect': 'Squ' }, fill: { '#vx-min': '50' },
      keep: (t) => parts(t).aspect === 'Squ' && peakOf[t] >= 50 },
  ];
  for (const c of filterCases) {
    for (const [sel, v] of Object.entries(c.set || {})) await page.selectOption(sel, v);
    for (const [sel, v] of Object.entries(c.fill || {})) await page.fill(sel, v);
    const expected = transits.filter(c.keep).sort();
    check(`filter ${c.what} keeps some rows and drops some`,
          expected.length > 0 && expected.length < transits.length, String(expected.length));
    same(`filter ${c.what}: the matching rows`, expected, await rowsNow());
    same(`filter ${c.what}: shown N of M`, `shown ${expected.length} of ${transits.length} transits`,
         await page.textContent('#vx-shown'));
    for (const sel of Object.keys(c.set || {})) await page.selectOption(sel, '');
    for (const sel of Object.keys(c.fill || {})) await page.fill(sel, '');
  }
  same('filters cleared: every row again', transits.slice().sort(), await rowsNow());

  // Zoom: the whole year shows dates, a day shows hours.
  const labels = async () => page.evaluate(() => window.vxTimeMap.tickLabels());
  check('the whole range is labelled with d.m.yyyy dates',
        (await labels()).every((l) => /^\d{1,2}\.\d{1,2}\.\d{4}$/.test(l)), (await labels()).join(' '));
  await page.click('#vx-day');
  const dayLabels = await labels();
  check('a day is labelled with hours', dayLabels.filter((l) => /^\d\d:\d\d$/.test(l)).length >= 3,
        dayLabels.join(' '));
  await page.click('#vx-all');
  await page.mouse.move(box.x + box.width / 2, box.y + 200);
  const whole = await page.evaluate(() => window.vxTimeMap.state.to - window.vxTimeMap.state.from);
  await page.mouse.wheel(0, -600);
  const zoomed = await page.waitForFunction(
    (span) => window.vxTimeMap.state.to - window.vxTimeMap.state.from < span * 0.95, whole,
    { timeout: 10000 }).then(() => true, () => false);
  check('the wheel zooms in', zoomed, 'the view still spans the whole range');

  // The address keeps the view across a reload.
  await page.selectOption('#vx-sort', 'peak');
  await page.selectOption('#vx-aspect', 'Squ');
  await page.fill('#vx-min', '20');
  await page.evaluate(() => window.vxTimeMap.zoomTo('2027-03-01T00:00:00', '2027-04-01T00:00:00'));
  const before = await page.evaluate(() => ({
    rows: window.vxTimeMap.rows(), from: window.vxTimeMap.state.from, to: window.vxTimeMap.state.to,
    hash: location.hash }));
  await page.reload();
  await page.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.rows().length > 0);
  const after = await page.evaluate(() => ({
    rows: window.vxTimeMap.rows(), from: window.vxTimeMap.state.from, to: window.vxTimeMap.state.to,
    hash: location.hash }));
  same('the view after a reload', before, after);
  check('the address names the view', /sort=peak/.test(after.hash) && /aspect=Squ/.test(after.hash) &&
        /from=2027-03-01T00%3A00%3A00/.test(after.hash), after.hash);
  same('the controls after a reload', ['peak', 'Squ', '20'], [
    await page.inputValue('#vx-sort'), await page.inputValue('#vx-aspect'), await page.inputValue('#vx-min')]);
  await page.screenshot({ path: path.join(work, 'exact.png'), fullPage: true });

  // A click on a row adds its power curve below the map.
  await page.goto(pathToFileURL(exactPage).href);
  await page.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0);
  await page.mouse.click(box.x + mid, box.y + bar.y);
  const curves = await page.evaluate(() => window.vxTimeMap.chart.getOption().series
    .filter((s) => s.type === 'line').map((s) => s.name));
  same('a click shows the power curve of its row', [rich.transit], curves);
  same('no script error and nothing fetched', [], errors);

  // Print: one A4 landscape page a year of the range.
  const sampled = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  sampled.on('pageerror', (e) => errors.push(String(e)));
  await sampled.goto(pathToFileURL(sampledPage).href);
  await sampled.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0);
  await sampled.screenshot({ path: path.join(work, 'sampled.png') });
  // Past 40 rows the map scrolls within itself.
  const rowCount = (await sampled.evaluate(() => window.vxTimeMap.rows())).length;
  check('the sampled page has more rows than the map shows at once', rowCount > 40, String(rowCount));
  await sampled.keyboard.press('PageDown');
  // A page is 39 rows, so one row stays in view; the last page ends on the last row.
  const top = await sampled.waitForFunction((n) => window.vxTimeMap.state.top === Math.min(39, n - 40),
                                            rowCount, { timeout: 10000 }).then(() => true, () => false);
  check('Page Down scrolls the rows by a page', top,
        String(await sampled.evaluate(() => window.vxTimeMap.state.top)));
  const scrolled = await sampled.waitForFunction(() => {
    const m = window.vxTimeMap;
    const drawn = new Set(m.bars().map((b) => b.transit || b.title));
    return m.rows().slice(m.state.top, m.state.top + 40).every((r) => drawn.has(r));
  }, null, { timeout: 10000 }).then(() => true, () => false);
  check('the rows scrolled into view have their bars', scrolled);
  // The pages are made a moment after the map, with no print event to wait for.
  await sampled.waitForFunction(() => document.querySelectorAll('.print-page svg').length > 0);
  const pdf = path.join(work, 'sampled.pdf');
  await sampled.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  same('the print has a page a year', years, /Pages:\s+(\d+)/.exec(info)[1]);
  await sampled.evaluate(() => window.vxTimeMap.zoomTo('2027-01-01T00:00:00', '2028-01-01T00:00:00'));
  await sampled.waitForFunction(() => document.querySelectorAll('.print-page svg').length === 1);
  const onePdf = path.join(work, 'one-year.pdf');
  await sampled.pdf({ path: onePdf, preferCSSPageSize: true, printBackground: true });
  same('zoomed into a year, the print has one page', '1',
       /Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [onePdf], { encoding: 'utf8' }))[1]);
  check('the pages are A4 landscape', /Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/.test(info), info);
  same('no script error in the sampled page', [], errors);

  // Every clock's rows, and a filter by clock kept in the address.
  check('a table of transits alone offers no clock to choose',
        await page.locator('#vx-clock-label').isHidden());
  const clocks = await browser.newPage({ viewport: { width: 1400, height: 800 } });
  clocks.on('pageerror', (e) => errors.push(String(e)));
  await clocks.goto(pathToFileURL(clocksPage).href);
  await clocks.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0);
  const clockRows = async () => (await clocks.evaluate(() => window.vxTimeMap.rows())).slice().sort();
  same('a row for each clock\'s transit in force', ['dSun Squ nMar', 'pMoo Con nSun', 'tSun Con nMoo'],
       await clockRows());
  same('the clocks to choose from', ['all', 'transits', 'progressions', 'directions'],
       await clocks.locator('#vx-clock option').allTextContents());
  same('the bodies of every clock', ['', 'Sun', 'Moo'],
       await clocks.locator('#vx-body option').evaluateAll((os) => os.map((o) => o.value)));
  for (const [clock, title] of [['t', 'tSun Con nMoo'], ['p', 'pMoo Con nSun'], ['d', 'dSun Squ nMar']]) {
    await clocks.selectOption('#vx-clock', clock);
    same(`filter by clock ${clock}: its rows`, [title], await clockRows());
  }
  await clocks.selectOption('#vx-clock', 'p');
  await clocks.selectOption('#vx-body', 'Moo');
  same('clock and body together', ['pMoo Con nSun'], await clockRows());
  await clocks.reload();
  await clocks.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0);
  same('the clock filter after a reload', [['pMoo Con nSun'], 'p', 'Moo'],
       [await clockRows(), await clocks.inputValue('#vx-clock'), await clocks.inputValue('#vx-body')]);
  check('the address names the clock', /clock=p/.test(await clocks.evaluate(() => location.hash)));
  await clocks.selectOption('#vx-clock', '');
  await clocks.selectOption('#vx-body', '');
  same('the clock filter cleared: every row again', 3, (await clockRows()).length);
  await clocks.screenshot({ path: path.join(work, 'clocks.png') });
  same('no script error in the clocks page', [], errors);
} finally {
  await browser.close();
}
console.log(failures ? `time_map_test: ${failures} failed` : 'time_map_test: passed');
process.exit(failures ? 1 : 0);
