// Answer schemas for the two model services, made from the records' own JSON schema.
//
// The hosted service accepts a subset of JSON Schema for structured output. `to_hosted_subset`
// rewrites a schema into that subset the way the service's official TypeScript client does before
// sending: every object closed with "additionalProperties": false, "oneOf" turned into "anyOf",
// "$schema" dropped, enumerations and constants kept without "type", and every keyword the service
// does not take (numeric bounds, "maxItems", "minItems" above 1, patterns, defaults, ...) moved
// into the description as "{key: value, ...}" after a blank line, so the model still reads it.
//
// Thread-safety: pure functions.
#pragma once

#include <stdexcept>

#include "records/record.h"

namespace varnok::judge {

using records::Json;

// Throws std::invalid_argument for a schema node without a type, anyOf, oneOf, allOf, enum or
// const, as the official client does.
Json to_hosted_subset(const Json& schema);

// The number written the way JavaScript's JSON.stringify writes it (2.0 as 2).
std::string js_json(const Json& value);

// `Assessment` as sent to the hosted service (transformed) and to the local server (full JSON
// Schema, with exactly five scores demanded through minItems/maxItems).
Json assessment_schema_hosted();
Json assessment_schema_local();

}  // namespace varnok::judge
