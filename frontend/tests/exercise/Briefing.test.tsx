import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { Briefing } from '../../src/exercise/Briefing';
import { brief, fakeApi, HOSTED_NO_KEY, HOSTED_WITH_KEY } from '../helpers/api';

vi.mock('../../src/map', () => import('../helpers/mapStub'));
// Typing through the emulated keyboard is slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

afterEach(() => vi.unstubAllGlobals());

const props = {
  scenario: brief({ time_limit_seconds: 60 }),
  onStartClock: () => {},
  onSubmit: () => {},
  error: null,
};

describe('briefing', () => {
  it('without a key: hard chosen but disabled, start disabled, key form shown', async () => {
    fakeApi({ 'GET /api/difficulties': { body: HOSTED_NO_KEY } });
    const { container } = render(<Briefing {...props} clockStartedAt={null} busy={false} />);
    await screen.findByLabelText('Anthropic API key');
    expect(container.querySelector('.difficulty-hard')).toHaveClass('active');
    expect(container.querySelector('.difficulty-hard')).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Start the clock — begin your decision' })).toBeDisabled();
    expect(screen.getByText('How difficulty works')).toBeInTheDocument();
    expect(screen.getByText('Requirement')).toHaveClass('requirement');
  });

  it('past the window: overtime clock and the warning line, hidden while submitting', async () => {
    fakeApi({ 'GET /api/difficulties': { body: HOSTED_WITH_KEY } });
    const started = new Date(Date.now() - 135_500).toISOString();
    const view = render(<Briefing {...props} clockStartedAt={started} busy={false} />);
    const clock = screen.getByRole('timer');
    expect(clock).toHaveTextContent('OVERTIME +1:15');
    expect(clock).toHaveClass('clock', 'overtime');
    expect(screen.getByText('You are past the decision window. Submit anyway — the AAR will weigh it.')).toHaveClass('error');
    view.rerender(<Briefing {...props} clockStartedAt={started} busy={true} />);
    expect(screen.queryByText(/You are past the decision window/)).toBeNull();
    expect(screen.getByRole('button', { name: 'Adjudicating — the senior officer is reading your order…' })).toBeDisabled();
    expect(screen.getByRole('textbox')).toBeDisabled();
    await waitFor(() => expect(screen.getByText('Judged: hard')).toBeInTheDocument());
  });

  it('the tag keeps the tier that was sent with the clock start, whatever the picker shows later', async () => {
    fakeApi({ 'GET /api/difficulties': { body: HOSTED_WITH_KEY } });
    const sent: string[] = [];
    const view = render(
      <Briefing {...props} onStartClock={(tier) => sent.push(tier)} clockStartedAt={null} busy={false} />,
    );
    const medium = await screen.findByRole('button', { name: /^Medium/ });
    await waitFor(() => expect(medium).toBeEnabled());
    fireEvent.click(medium);
    fireEvent.click(screen.getByRole('button', { name: 'Start the clock — begin your decision' }));
    // While the start is in flight the player clicks another card.
    fireEvent.click(screen.getByRole('button', { name: /^Hard/ }));
    view.rerender(
      <Briefing {...props} onStartClock={(tier) => sent.push(tier)} clockStartedAt={new Date().toISOString()} busy={false} />,
    );
    expect(sent).toEqual(['medium']);
    expect(screen.getByText('Judged: medium')).toHaveClass('difficulty-tag', 'difficulty-medium');
  });
});
