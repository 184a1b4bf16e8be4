/** The campaign tab until the campaign screens are in place. */
export function CampaignPlaceholder() {
  return (
    <section className="campaign-placeholder">
      <h2>Hold at Toktong</h2>
      <p>
        Twelve linked missions of one rifle squad, holding a mountain pass through five winter nights. The campaign
        opens here in a coming version.
      </p>
    </section>
  );
}
