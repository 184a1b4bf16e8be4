import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { FIRST_CARDS, ScenarioList } from '../../src/exercise/ScenarioList';
import { SORT_STORAGE } from '../../src/exercise/sortScenarios';
import { fakeApi, summary } from '../helpers/api';

// Typing through the emulated keyboard is slow on a busy machine.
vi.mock('../../src/map', () => import('../helpers/mapStub'));
vi.setConfig({ testTimeout: 30_000 });

afterEach(() => {
  window.varnokEarlyList = undefined;
  window.varnokEarlyScenarios = undefined;
  vi.useRealTimers();
  vi.unstubAllGlobals();
  localStorage.clear();
});

describe('scenario list', () => {
  it('retries ten times 700 ms apart before showing the failure', async () => {
    vi.useFakeTimers();
    const refused = vi.fn(async () => {
      throw new TypeError('Failed to fetch');
    });
    vi.stubGlobal('fetch', refused);
    render(<ScenarioList onStart={() => {}} busy={false} />);
    expect(screen.getByText('Loading scenario library…')).toBeInTheDocument();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(699);
    });
    expect(refused).toHaveBeenCalledTimes(1);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(700 * 8 - 1);
    });
    expect(refused).toHaveBeenCalledTimes(9);
    expect(screen.queryByText(/Failed to load scenarios/)).toBeNull();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(2);
    });
    expect(refused).toHaveBeenCalledTimes(10);
    expect(screen.getByText('Failed to load scenarios: TypeError: Failed to fetch')).toBeInTheDocument();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(5000);
    });
    expect(refused).toHaveBeenCalledTimes(10);
  });

  it('stops retrying once the screen has gone', async () => {
    vi.useFakeTimers();
    const refused = vi.fn(async () => {
      throw new TypeError('Failed to fetch');
    });
    vi.stubGlobal('fetch', refused);
    const view = render(<ScenarioList onStart={() => {}} busy={false} />);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1500);
    });
    view.unmount();
    const made = refused.mock.calls.length;
    await vi.advanceTimersByTimeAsync(7000);
    expect(refused).toHaveBeenCalledTimes(made);
  });

  it('shows cards with meta line, record chip and start, and writes the sort back', async () => {
    localStorage.setItem(SORT_STORAGE, 'bogus');
    fakeApi({
      'GET /api/scenarios': {
        body: [
          summary({ id: 'b', title: 'Bridge', time_limit_seconds: 450, times_played: 3, best_score: 4.2, best_difficulty: 'hard' }),
          summary({ id: 'a', title: 'Aqueduct', echelon: 'Rifle platoon', setting: 'Urban, night', time_limit_seconds: 89 }),
          summary({ id: 'c', title: 'Culvert', times_played: 2, best_score: null, best_difficulty: null }),
        ],
      },
    });
    const onStart = vi.fn();
    const { container } = render(<ScenarioList onStart={onStart} busy={false} />);
    await screen.findByText('Bridge');
    expect(localStorage.getItem(SORT_STORAGE)).toBe('default');
    expect(screen.getByText('Rifle platoon · Urban, night · 1 min decision window')).toBeInTheDocument();
    expect(screen.getByText('Rifle squad · Temperate, dusk · 8 min decision window')).toBeInTheDocument();

    const chips = container.querySelectorAll('.scenario-record');
    expect(chips).toHaveLength(2);
    expect(chips[0]).toHaveTextContent('4.2 · hard · played 3×');
    expect(chips[0]).toHaveClass('scenario-record', 'record-hard');
    expect(chips[1]).toHaveTextContent(/^played 2×$/);
    expect(chips[0].querySelector('svg')).not.toBeNull();

    await userEvent.selectOptions(screen.getByLabelText('Sort'), 'title');
    expect(localStorage.getItem(SORT_STORAGE)).toBe('title');
    const titles = [...container.querySelectorAll('.scenario-title')].map((el) => el.textContent);
    expect(titles).toEqual(['Aqueduct', 'Bridge', 'Culvert']);

    await userEvent.click(screen.getAllByRole('button', { name: 'Start' })[0]);
    expect(onStart).toHaveBeenCalledWith('a');
  });

  it('starts a random scenario from the whole list, and neither Start nor Random acts while busy', async () => {
    fakeApi({ 'GET /api/scenarios': { body: [summary({ id: 'x' }), summary({ id: 'y', title: 'Yonder' })] } });
    const onStart = vi.fn();
    const view = render(<ScenarioList onStart={onStart} busy={false} />);
    await screen.findByText('Yonder');
    vi.spyOn(Math, 'random').mockReturnValue(0.99);
    await userEvent.click(screen.getByRole('button', { name: 'Random scenario' }));
    expect(onStart).toHaveBeenCalledWith('y');
    view.rerender(<ScenarioList onStart={onStart} busy={true} />);
    expect(screen.getByRole('button', { name: 'Random scenario' })).toBeDisabled();
    for (const start of screen.getAllByRole('button', { name: 'Start' })) expect(start).toBeDisabled();
    vi.restoreAllMocks();
  });
  it('draws at once from an early answer that is already in, and asks afresh when it comes back', async () => {
    const api = fakeApi({ 'GET /api/scenarios': { body: [summary({ id: 'n', title: 'Newer' })] } });
    window.varnokEarlyList = [summary({ id: 'e', title: 'Early' })];
    window.varnokEarlyScenarios = Promise.resolve(new Response('[]'));
    const first = render(<ScenarioList onStart={() => {}} busy={false} />);
    expect(screen.getByText('Early')).toBeInTheDocument();
    expect(screen.queryByText('Loading scenario library…')).toBeNull();
    expect(api.calls).toHaveLength(0);
    first.unmount();

    render(<ScenarioList onStart={() => {}} busy={false} />);
    expect(await screen.findByText('Newer')).toBeInTheDocument();
    expect(api.calls.map((c) => c.path)).toEqual(['/api/scenarios']);
  });

  it('draws the first cards first and the rest of a long library right after, in sorted order', async () => {
    const ids = Array.from({ length: FIRST_CARDS + 5 }, (_, i) => `s${String(i).padStart(2, '0')}`);
    fakeApi({ 'GET /api/scenarios': { body: ids.map((id) => summary({ id, title: `Title ${id}` })) } });
    const { container } = render(<ScenarioList onStart={() => {}} busy={false} />);
    await screen.findByText('Title s00');
    const shown = () => [...container.querySelectorAll('.scenario-card')].map((el) => el.getAttribute('data-scenario-id'));
    expect(shown()).toEqual(ids.slice(0, FIRST_CARDS));
    await vi.waitFor(() => expect(shown()).toEqual(ids), { timeout: 10_000 });
  });
});
