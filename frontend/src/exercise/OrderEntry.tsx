import { useState } from 'react';

export const ORDER_PLACEHOLDER =
  'Your frag order and rationale. Write it as you would say it on the radio — who does what, where, when, and why.';

interface OrderEntryProps {
  submitting: boolean;
  overtime: boolean;
  onSubmit: (orderText: string) => void;
}

/** The order text area and its button; the text is sent exactly as typed, with no length limit. */
export function OrderEntry({ submitting, overtime, onSubmit }: OrderEntryProps) {
  const [text, setText] = useState('');
  const blank = text.trim() === '';
  return (
    <section className="order-entry">
      <h3>Your order</h3>
      <textarea
        className="order-text"
        rows={12}
        placeholder={ORDER_PLACEHOLDER}
        aria-label="Your order"
        value={text}
        disabled={submitting}
        onChange={(event) => setText(event.target.value)}
      />
      {overtime && !submitting && (
        <p className="error overtime-warning">You are past the decision window. Submit anyway — the AAR will weigh it.</p>
      )}
      <div className="order-actions">
        <button type="button" className="submit" disabled={submitting || blank} onClick={() => onSubmit(text)}>
          {submitting ? 'Adjudicating — the senior officer is reading your order…' : 'Issue the order'}
        </button>
      </div>
    </section>
  );
}
