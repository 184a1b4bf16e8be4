#include "http/route_table.h"

#include <memory>

#include "exercise/game_endpoints.h"

namespace varnok::http {

using namespace records;

void register_routes(App& app, const Services& s) {
  auto games = std::make_shared<exercise::GameEndpoints>(s.catalogue, s.store);

  app.route("GET", "/api/scenarios", Body::None, [games](const Call&) {
    Json out = Json::array();
    for (const auto& summary : games->get_scenarios()) out.push_back(to_json(summary));
    return out;
  });
  app.post<StartGameRequest, StartGameResponse>(
      "/api/games", [games](const Call&, const StartGameRequest& r) { return games->start_game(r); });
  app.post<StartClockRequest, StartClockResponse>(
      "/api/games/{game_id}/clock",
      [games](const Call& c, const StartClockRequest& r) {
        return games->start_clock(c.params.at(0), r);
      },
      Body::Optional);
  app.route("GET", "/api/games", Body::None, [games](const Call&) {
    Json out = Json::array();
    for (const auto& g : games->get_games()) out.push_back(to_json(g));
    return out;
  });
  app.get<GameResult>("/api/games/{game_id}",
                      [games](const Call& c) { return games->get_game(c.params.at(0)); });

  if (auto dir = static_dir_from_env()) app.mount_static(*dir);
}

}  // namespace varnok::http
