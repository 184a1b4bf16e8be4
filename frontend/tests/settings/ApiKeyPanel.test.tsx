import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { DifficultyReport } from '../../src/api/records';
import { ApiKeyPanel } from '../../src/settings/ApiKeyPanel';
import { fakeApi, HOSTED_NO_KEY, HOSTED_WITH_KEY, tier } from '../helpers/api';

// Typing through the emulated keyboard is slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

afterEach(() => vi.unstubAllGlobals());

const ALL_LOCAL = {
  easy: tier(true, 'qwen3:8b'),
  medium: tier(false, 'qwen3:14b', 'Ollama not running'),
  hard: tier(true, 'qwen3:32b'),
} as DifficultyReport;

describe('API key panel', () => {
  it.each([
    ['before availability', null],
    ['with every tier local', ALL_LOCAL],
  ])('shows nothing %s', (_label, availability) => {
    const { container } = render(<ApiKeyPanel availability={availability} onChanged={() => {}} />);
    expect(container).toBeEmptyDOMElement();
  });

  it('saves a key as typed, then empties the field and reports the change', async () => {
    const api = fakeApi({ 'POST /api/settings/anthropic-key': { body: { ok: true } } });
    const onChanged = vi.fn();
    render(<ApiKeyPanel availability={HOSTED_NO_KEY} onChanged={onChanged} />);
    expect(screen.getByText(/needs an Anthropic API key\. It is stored only on this Mac\./)).toBeInTheDocument();
    const field = screen.getByLabelText('Anthropic API key');
    const save = screen.getByRole('button', { name: 'Save' });
    expect(save).toBeDisabled();
    await userEvent.type(field, '   ');
    expect(save).toBeDisabled();
    await userEvent.paste('sk-ant-0123456789abcdefghij ');
    await userEvent.click(save);
    await waitFor(() => expect(onChanged).toHaveBeenCalledTimes(1));
    expect(api.calls[0].body).toEqual({ api_key: '   sk-ant-0123456789abcdefghij ' });
    expect(field).toHaveValue('');
  });

  it('shows the verifying state, then the backend message alone, and clears it on typing', async () => {
    let release: (r: Response) => void = () => {};
    fakeApi({
      'POST /api/settings/anthropic-key': () => new Promise<Response>((resolve) => (release = resolve)),
    });
    const onChanged = vi.fn();
    render(<ApiKeyPanel availability={HOSTED_NO_KEY} onChanged={onChanged} />);
    const field = screen.getByLabelText('Anthropic API key');
    await userEvent.click(field);
    await userEvent.paste('sk-bad-key-000000000000000');
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(screen.getByRole('button', { name: 'Verifying…' })).toBeDisabled();
    expect(field).toBeDisabled();
    release(new Response(JSON.stringify({ detail: 'That key was rejected by the Anthropic API' }), { status: 400 }));
    expect(await screen.findByText('That key was rejected by the Anthropic API')).toHaveClass('error');
    expect(field).toHaveValue('sk-bad-key-000000000000000');
    expect(onChanged).not.toHaveBeenCalled();
    await userEvent.type(field, 'x');
    expect(screen.queryByText('That key was rejected by the Anthropic API')).toBeNull();
  });

  it('removes the key after confirmation; a failure keeps the confirmation open with the message', async () => {
    const api = fakeApi({ 'DELETE /api/settings/anthropic-key': { status: 500, body: { detail: 'Key removed for this session, but the saved copy couldn\'t be deleted (write failed)' } } });
    const onChanged = vi.fn();
    render(<ApiKeyPanel availability={HOSTED_WITH_KEY} onChanged={onChanged} />);
    await userEvent.click(screen.getByRole('button', { name: 'Remove key' }));
    expect(screen.getByText(/Remove the stored Anthropic key from this Mac\?/)).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.getByRole('button', { name: 'Remove key' })).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Remove key' }));
    await userEvent.click(screen.getByRole('button', { name: 'Remove' }));
    expect(await screen.findByText(/saved copy couldn't be deleted/)).toHaveClass('error');
    expect(screen.getByRole('button', { name: 'Remove' })).toBeEnabled();
    expect(onChanged).toHaveBeenCalledTimes(1);

    api.on('DELETE /api/settings/anthropic-key', { body: { ok: true } });
    await userEvent.click(screen.getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(onChanged).toHaveBeenCalledTimes(2));
    expect(screen.getByRole('button', { name: 'Remove key' })).toBeInTheDocument();
    expect(api.calls.filter((c) => c.method === 'DELETE')).toHaveLength(2);
    expect(api.calls[0].body).toBeUndefined();
  });
});
