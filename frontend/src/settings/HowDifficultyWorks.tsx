/** The note under the key panel explaining what a tier means and where judging happens. */
export function HowDifficultyWorks() {
  return (
    <details className="how-difficulty">
      <summary>How difficulty works</summary>
      <p className="muted">
        The tier sets who reviews your order and how strictly. Easy is a supportive instructor (Claude Haiku); Medium
        is a standard review (Claude Sonnet); Hard is full scrutiny (Claude Opus), and it is the record-book tier.
        Your order is sent to the Anthropic API for judging, and your choice locks when the clock starts.
      </p>
      <p className="muted">
        During development the Easy and Medium tiers ran fully on-device on open-weight models. That mode still
        works: point VARNOK_EASY_MODEL or VARNOK_MEDIUM_MODEL at an Ollama model tag (e.g. qwen3:14b) and that tier
        judges locally — the record book stamps whichever judge actually scored the game.
      </p>
    </details>
  );
}
