import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { AccessGate } from '../../src/app/AccessGate';
import { App } from '../../src/app/App';
import { ACCESS_KEY_STORAGE } from '../../src/api/request';
import { brief, fakeApi, HOSTED_WITH_KEY, result, summary } from '../helpers/api';

vi.mock('../../src/map', () => import('../helpers/mapStub'));
// Typing through the emulated keyboard is slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

const START = { game_id: 'g1', scenario: brief(), started_at: '2025-01-01T10:00:00.000000+00:00' };

function renderApp() {
  return render(
    <AccessGate>
      <App />
    </AccessGate>,
  );
}

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('application root', () => {
  it('runs one exercise from the list through the clock and order to the review and back', async () => {
    const api = fakeApi({
      'GET /api/scenarios': { body: [summary()] },
      'POST /api/games': { body: START },
      'GET /api/difficulties': { body: HOSTED_WITH_KEY },
      'POST /api/games/g1/clock': () => new Response(JSON.stringify({ clock_started_at: new Date().toISOString() })),
      'POST /api/games/g1/order': { body: result() },
    });
    renderApp();
    await userEvent.click(await screen.findByRole('button', { name: 'Start' }));

    expect(await screen.findByRole('heading', { level: 2, name: 'Ridge Line' })).toBeInTheDocument();
    expect(screen.getByText('5:00 decision window — clock not started')).toBeInTheDocument();
    const nav = screen.getByRole('navigation');
    expect(within(nav).getAllByRole('button').filter((b) => b.classList.contains('active'))).toHaveLength(0);
    const startClock = screen.getByRole('button', { name: 'Start the clock — begin your decision' });
    await waitFor(() => expect(startClock).toBeEnabled());
    await userEvent.click(screen.getByRole('button', { name: /^Medium/ }));
    await userEvent.click(startClock);

    expect(await screen.findByRole('timer')).toHaveTextContent(/^(5:00|4:5\d)$/);
    expect(screen.getByText('Judged: medium')).toHaveClass('difficulty-tag', 'difficulty-medium');
    const issue = screen.getByRole('button', { name: 'Issue the order' });
    const order = screen.getByPlaceholderText(/Your frag order and rationale/);
    await userEvent.type(order, '   ');
    expect(issue).toBeDisabled();
    await userEvent.click(order);
    await userEvent.paste('Alpha holds. ');
    await userEvent.click(issue);

    expect(await screen.findByRole('heading', { name: 'After-Action Review — Ridge Line' })).toBeInTheDocument();
    expect(api.calls.find((c) => c.path === '/api/games/g1/clock')?.body).toEqual({ difficulty: 'medium' });
    expect(api.calls.find((c) => c.path === '/api/games/g1/order')?.body).toEqual({
      order_text: '   Alpha holds. ',
      overlay: null,
    });
    await userEvent.click(screen.getByRole('button', { name: 'Back to scenarios' }));
    expect(await screen.findByText(/Pick a scenario\./)).toBeInTheDocument();
    expect(within(nav).getByRole('button', { name: 'Scenarios' })).toHaveClass('active');
  });

  it('keeps the order and the clock after a failed judgement, and the error follows to the list', async () => {
    fakeApi({
      'GET /api/scenarios': { body: [summary()] },
      'POST /api/games': { body: START },
      'GET /api/difficulties': { body: HOSTED_WITH_KEY },
      'POST /api/games/g1/clock': { body: { clock_started_at: new Date().toISOString() } },
      'POST /api/games/g1/order': { status: 502, body: { detail: 'Adjudication failed: model timed out' } },
    });
    renderApp();
    await userEvent.click(await screen.findByRole('button', { name: 'Start' }));
    const startClock = await screen.findByRole('button', { name: 'Start the clock — begin your decision' });
    await waitFor(() => expect(startClock).toBeEnabled());
    await userEvent.click(startClock);
    const order = await screen.findByPlaceholderText(/Your frag order and rationale/);
    await userEvent.click(order);
    await userEvent.paste('Bravo screens the ford.');
    await userEvent.click(screen.getByRole('button', { name: 'Issue the order' }));

    expect(await screen.findByText('Error: Adjudication failed: model timed out')).toBeInTheDocument();
    expect(order).toHaveValue('Bravo screens the ford.');
    expect(order).toBeEnabled();
    expect(screen.getByRole('timer')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Issue the order' })).toBeEnabled();

    await userEvent.click(screen.getByRole('button', { name: 'Scenarios' }));
    expect(await screen.findByText('Error: Adjudication failed: model timed out')).toBeInTheDocument();
  });

  it('ignores a clock answer that arrives after the player has left the briefing', async () => {
    let answer: (r: Response) => void = () => {};
    fakeApi({
      'GET /api/scenarios': { body: [summary()] },
      'POST /api/games': { body: START },
      'GET /api/difficulties': { body: HOSTED_WITH_KEY },
      'POST /api/games/g1/clock': () => new Promise<Response>((resolve) => (answer = resolve)),
    });
    renderApp();
    await userEvent.click(await screen.findByRole('button', { name: 'Start' }));
    const startClock = await screen.findByRole('button', { name: 'Start the clock — begin your decision' });
    await waitFor(() => expect(startClock).toBeEnabled());
    await userEvent.click(startClock);
    await userEvent.click(screen.getByRole('button', { name: 'History' }));
    answer(new Response(JSON.stringify({ clock_started_at: new Date().toISOString() })));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Open AAR' })).toBeNull());
    expect(screen.getByRole('heading', { name: 'History' })).toBeInTheDocument();
    expect(screen.queryByRole('timer')).toBeNull();
  });

  it('shows a failed start above the list as the error object reads', async () => {
    fakeApi({
      'GET /api/scenarios': { body: [summary()] },
      'POST /api/games': { status: 404, body: { detail: 'Unknown scenario' } },
    });
    renderApp();
    await userEvent.click(await screen.findByRole('button', { name: 'Start' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Error: Unknown scenario');
  });

  it('opens a past review from the history; the campaign tab starts afresh', async () => {
    fakeApi({
      'GET /api/scenarios': { body: [] },
      'GET /api/games': {
        body: [
          {
            game_id: 'g1', scenario_id: 'ridge', scenario_title: 'Ridge Line', submitted_at: '2025-01-01T10:05:15+00:00',
            seconds_used: 375, overtime: true, average_score: 3.666, difficulty: 'easy', judge_model: 'qwen3:8b',
          },
        ],
      },
      'GET /api/games/g1': { body: result({ difficulty: null, map: null }) },
    });
    renderApp();
    await userEvent.click(screen.getByRole('button', { name: 'Campaign' }));
    expect(screen.getByRole('button', { name: 'Campaign' })).toHaveClass('active');
    await userEvent.click(screen.getByRole('button', { name: 'History' }));
    const row = (await screen.findByText('Ridge Line')).closest('tr')!;
    expect(row).toHaveTextContent('6:15 (OT)');
    expect(row).toHaveTextContent('3.7');
    expect(within(row).getByText('easy')).toHaveClass('difficulty-tag', 'difficulty-easy');
    await userEvent.click(within(row).getByRole('button', { name: 'Open AAR' }));
    expect(await screen.findByRole('heading', { name: 'After-Action Review — Ridge Line' })).toBeInTheDocument();
    expect(screen.queryByText(/Judged at/)).toBeNull();
    expect(screen.queryByRole('heading', { name: /The ground/ })).toBeNull();
  });
});

describe('access gate', () => {
  it('replaces the whole application after a 401 and reloads with the typed key', async () => {
    const reload = vi.fn();
    vi.stubGlobal('location', { ...window.location, reload });
    fakeApi({ 'GET /api/scenarios': { status: 401, body: { detail: 'Access key required' } } });
    renderApp();
    const field = await screen.findByPlaceholderText('Access key');
    // Focus moves in an effect after the gate is drawn, which can be a moment after the field appears.
    await waitFor(() => expect(field).toHaveFocus());
    expect(screen.getByText('This instance is private.')).toBeInTheDocument();
    expect(screen.queryByRole('navigation')).toBeNull();
    await userEvent.type(field, ' k3y ');
    await userEvent.click(screen.getByRole('button', { name: 'Enter' }));
    expect(localStorage.getItem(ACCESS_KEY_STORAGE)).toBe(' k3y ');
    expect(reload).toHaveBeenCalled();
  });
});
