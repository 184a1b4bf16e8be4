// The complete route table of the API, registered in matching order, and the static mount last.
#pragma once

#include "exercise/catalogue.h"
#include "exercise/store.h"
#include "http/app.h"
#include "judge/adjudicator.h"

namespace varnok::http {

// Everything the handlers need; owned by the caller for the life of the server.
struct Services {
  const exercise::Catalogue& catalogue;
  const exercise::GameStore& store;
  const judge::Adjudicator& adjudicator;
};

void register_routes(App& app, const Services& services);

}  // namespace varnok::http
