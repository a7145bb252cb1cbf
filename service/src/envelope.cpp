#include "envelope.h"

namespace paxolune::service {

json envelope(int code, const std::string &msg) { return json{{"code", code}, {"msg", msg}}; }

json successEnvelope(json data) {
  json body = envelope(codes::ok, "ok");
  body["data"] = std::move(data);
  return body;
}

void sendEnvelope(httplib::Response &res, const json &body, int httpStatus) {
  res.status = httpStatus;
  // Replace, not dump: a stored text that is not valid UTF-8 must not throw halfway through a reply.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

}  // namespace paxolune::service
