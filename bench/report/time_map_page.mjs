// The century's time map in headless Chromium: from navigation to the first
// frame with bars, then, once the page has settled (its drawing once idle
// after loading done, or a second after its first bars) and half a second
// more, a run of filters, sorts and a zoom, each from the input to
// the next frame, measured in the page. Given several pages (e.g. one made
// with an earlier script), they are loaded by turns, ROUNDS times each.
//   node time_map_page.mjs PAGE.html [PAGE.html ...] [--rounds N]
import { chromium } from 'playwright-core';
import { pathToFileURL } from 'node:url';

const args = process.argv.slice(2);
let rounds = 3;
const at = args.indexOf('--rounds');
if (at >= 0) { rounds = Number(args[at + 1]); args.splice(at, 2); }
const pages = args;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const nextFrame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
const results = pages.map(() => ({ loads: [], settled: [], redraws: {} }));
for (let round = 0; round < rounds; round++) {
  for (let p = 0; p < pages.length; p++) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
    await page.goto(pathToFileURL(pages[p]).href, { timeout: 120000 });
    await page.waitForFunction(() => window.vxTimeMap && window.vxTimeMap.bars().length > 0,
                               null, { timeout: 120000, polling: 'raf' });
    results[p].loads.push(await page.evaluate(() => (window.vxFirst = performance.now())));
    // Settled: the page's drawing once idle after loading done (a page
    // without it: a second after its first bars), then half a second more.
    await page.waitForFunction(() => window.vxTimeMap.settled || performance.now() > 1000 + window.vxFirst,
                               null, { timeout: 120000, polling: 100 }).catch(() => {});
    results[p].settled.push(await page.evaluate(() => window.vxTimeMap.settled || null));
    await page.waitForTimeout(500);
    const redraws = await page.evaluate(async (frame) => {
      const next = eval(frame);
      const timed = async (act) => { const t = performance.now(); act(); await next(); return performance.now() - t; };
      const set = (id, v) => { const e = document.getElementById(id); e.value = v; e.dispatchEvent(new Event('change')); };
      return {
        'filter to Saturn, the first change after loading': await timed(() => set('vx-body', 'Sat')),
        'sort by peak power': await timed(() => set('vx-sort', 'peak')),
        'zoom to one year': await timed(() => window.vxTimeMap.zoomTo('2027-01-01T00:00:00', '2028-01-01T00:00:00')),
        'filter cleared (all rows)': await timed(() => set('vx-body', '')),
        'filter to Jupiter': await timed(() => set('vx-body', 'Jup')),
        'filter cleared again': await timed(() => set('vx-body', '')),
        'sort back by first entering orb': await timed(() => set('vx-sort', 'start')),
        'sort by transiting body': await timed(() => set('vx-sort', 'body')),
        'zoom to everything': await timed(() => window.vxTimeMap.zoomTo('1950-01-01T00:00:00', '2050-01-01T00:00:00')),
        'sort by natal point': await timed(() => set('vx-sort', 'point')),
      };
    }, nextFrame.toString());
    for (const [what, ms] of Object.entries(redraws)) (results[p].redraws[what] ||= []).push(Math.round(ms));
    await page.close();
  }
}
await browser.close();
pages.forEach((name, p) => {
  const r = results[p];
  console.log(`${name}`);
  console.log(`  first frame with bars: ${r.loads.map((t) => Math.round(t)).join(', ')} ms (best ${Math.round(Math.min(...r.loads))})`);
  if (r.settled.some((t) => t)) console.log(`  settled: ${r.settled.map((t) => Math.round(t)).join(', ')} ms`);
  for (const [what, ms] of Object.entries(r.redraws)) console.log(`  ${what}: ${ms.join(', ')} ms`);
});
