// The page opens before the sidecar listens: the list keeps trying and shows the library once it is up.
import { check, newPage, runScript, screenshot, servePage, startSidecar } from './app-harness.mjs';

await runScript('app-list-retry', async ({ browser, defer }) => {
  const site = await servePage();
  defer(() => site.close());
  const { page, problems } = await newPage(browser);
  await page.goto(site.url);
  await page.getByText('Loading scenario library…').waitFor();
  await page.waitForTimeout(1600);
  check(await page.getByText('Loading scenario library…').isVisible(), 'still loading while the sidecar is down');
  await screenshot(page, 'list-loading');

  const sidecar = await startSidecar();
  defer(() => sidecar.stop());
  await page.locator('.scenario-card').first().waitFor({ timeout: 8000 });
  check((await page.locator('.scenario-card').count()) > 5, 'the scenario library is listed');
  check(!(await page.getByText(/Failed to load scenarios/).isVisible()), 'no failure line after a late start');
  await page.evaluate(() => document.fonts.ready);
  await screenshot(page, 'list', { fullPage: false });
  await screenshot(page, 'list-full', { fullPage: true });

  // Narrow window: cards wrap to one column.
  await page.setViewportSize({ width: 560, height: 900 });
  await screenshot(page, 'list-narrow');
  check(problems.length === 0, problems.join('\n'));
});
