/*
 * Builds the API's route table. Each endpoint object is created once and held by shared pointers
 * that the handler lambdas capture, so it lives as long as App keeps those handlers. Routes are
 * registered in the order App matches them. A route either returns JSON for App to serialise or,
 * through route_text, JSON text the endpoint already holds. The static mount is added last.
 */
#include "http/route_table.h"

#include <memory>

#include "exercise/game_endpoints.h"
#include "exercise/order_endpoint.h"
#include "exercise/tiers.h"

namespace varnok::http {

using namespace records;

void register_routes(App& app, const Services& s) {
  // The lambdas copy these shared pointers, which keeps the endpoints alive after register_routes
  // returns.
  auto games = std::make_shared<exercise::GameEndpoints>(s.catalogue, s.store);
  auto orders = std::make_shared<exercise::OrderEndpoint>(s.catalogue, s.store, s.adjudicator);
  auto tiers = std::make_shared<exercise::TierEndpoints>(s.adjudicator.config());

  app.route_text("GET", "/api/scenarios", Body::None,
                 [games](const Call&) { return games->get_scenarios_json(); });
  app.route("GET", "/api/difficulties", Body::None,
            [tiers](const Call&) { return tiers->get_difficulties(); });
  // The optional body is passed to set_anthropic_key exactly as it arrived, with no request record
  // parsed here.
  app.route("POST", "/api/settings/anthropic-key", Body::AnyJson,
            [tiers](const Call& c) { return tiers->set_anthropic_key(c.body); });
  app.route("DELETE", "/api/settings/anthropic-key", Body::None,
            [tiers](const Call&) { return tiers->clear_anthropic_key(); });
  app.post<StartGameRequest, StartGameResponse>(
      "/api/games", [games](const Call&, const StartGameRequest& r) { return games->start_game(r); });
  app.post<StartClockRequest, StartClockResponse>(
      "/api/games/{game_id}/clock",
      [games](const Call& c, const StartClockRequest& r) {
        // params.at(0) is the {game_id} segment, which is the only parameter in this pattern.
        return games->start_clock(c.params.at(0), r);
      },
      Body::Optional);
  app.route_text("POST", "/api/games/{game_id}/order", Body::Required,
                 [games, orders](const Call& c) {
                   // This is parsed by hand because route_text wants text back. The ["body"] path
                   // prefixes the location of each validation problem.
                   const auto req = parse<SubmitOrderRequest>(*c.body, Json::array({"body"}));
                   return games->result_json(orders->submit_order(c.params.at(0), req));
                 });
  app.route("GET", "/api/games", Body::None, [games](const Call&) {
    Json out = Json::array();
    for (const auto& g : games->get_games()) out.push_back(to_json(g));
    return out;
  });
  app.route_text("GET", "/api/games/{game_id}", Body::None, [games](const Call& c) {
    return games->result_json(games->get_game(c.params.at(0)));
  });

  // Static files are served only when static_dir_from_env finds a directory.
  if (auto dir = static_dir_from_env()) app.mount_static(*dir);
}

}  // namespace varnok::http
