import { useState, type FormEvent } from 'react';
import { removeAnthropicKey, saveAnthropicKey } from '../api/calls';
import type { DifficultyReport } from '../api/records';
import { DIFFICULTIES } from '../api/records';
import { isLocalModel } from './tiers';

export const NO_API_KEY = 'no API key';

type PanelMode = 'hidden' | 'form' | 'key-set';

/** What the panel shows, decided afresh from the availability on every render. */
export function panelMode(availability: DifficultyReport | null): PanelMode {
  if (!availability) return 'hidden';
  const entries = DIFFICULTIES.map((tier) => availability[tier]).filter(Boolean);
  if (entries.some((entry) => !entry.available && entry.reason === NO_API_KEY)) return 'form';
  if (entries.some((entry) => !isLocalModel(entry.model))) return 'key-set';
  return 'hidden';
}

const message = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

interface ApiKeyPanelProps {
  availability: DifficultyReport | null;
  onChanged: () => void;
}

/** Saves or removes the hosted model service's key; the key itself lives only in the backend. */
export function ApiKeyPanel({ availability, onChanged }: ApiKeyPanelProps) {
  const mode = panelMode(availability);
  if (mode === 'form') return <KeyForm onChanged={onChanged} />;
  if (mode === 'key-set') return <KeySetLine onChanged={onChanged} />;
  return null;
}

function KeyForm({ onChanged }: { onChanged: () => void }) {
  const [key, setKey] = useState('');
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const blank = key.trim() === '';

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (blank || saving) return;
    setError(null);
    setSaving(true);
    try {
      await saveAnthropicKey(key);
      setKey('');
      onChanged();
    } catch (failure) {
      setError(message(failure));
    } finally {
      setSaving(false);
    }
  };

  return (
    <form className="api-key-panel api-key-form" onSubmit={submit}>
      <p>Judging is done by Claude models and needs an Anthropic API key. It is stored only on this Mac.</p>
      <div className="api-key-row">
        <input
          type="password"
          placeholder="Anthropic API key"
          aria-label="Anthropic API key"
          autoComplete="off"
          autoCorrect="off"
          autoCapitalize="off"
          spellCheck={false}
          value={key}
          disabled={saving}
          onChange={(event) => {
            setKey(event.target.value);
            setError(null);
          }}
        />
        <button type="submit" className="submit" disabled={saving || blank}>
          {saving ? 'Verifying…' : 'Save'}
        </button>
      </div>
      {error && <p className="error api-key-error" role="alert">{error}</p>}
    </form>
  );
}

function KeySetLine({ onChanged }: { onChanged: () => void }) {
  const [confirming, setConfirming] = useState(false);
  const [removing, setRemoving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const remove = async () => {
    setError(null);
    setRemoving(true);
    try {
      await removeAnthropicKey();
      setConfirming(false);
    } catch (failure) {
      setError(message(failure));
    } finally {
      setRemoving(false);
      onChanged();
    }
  };

  return (
    <p className="api-key-panel api-key-set muted">
      {confirming ? (
        <>
          Remove the stored Anthropic key from this Mac?{' '}
          <button type="button" className="link-button" disabled={removing} onClick={remove}>
            {removing ? 'Removing…' : 'Remove'}
          </button>
          {' · '}
          <button
            type="button"
            className="link-button"
            disabled={removing}
            onClick={() => {
              setConfirming(false);
              setError(null);
            }}
          >
            Cancel
          </button>
          {error && <span className="error api-key-error"> {error}</span>}
        </>
      ) : (
        <button type="button" className="link-button" onClick={() => setConfirming(true)}>
          Remove key
        </button>
      )}
    </p>
  );
}
