#include "sim/demo_state_format.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "sim/controller.h"

namespace {

constexpr std::string_view STATE_FORMAT = "tactora-demo-state/1";
// The bytes of the query's answer that carry the setting: header and echo, the eight words, the
// byte before the right-click code and the code itself.
constexpr std::size_t STATE_BYTES = parameter_offset::RIGHT_CLICK + 1;

// The library's own words, without its exception's id ("[json.exception.parse_error.101] ").
std::string LibraryWords(const nlohmann::json::exception& error) {
  const std::string_view what = error.what();
  const std::size_t start = what.find("] ");
  return std::string(start == std::string_view::npos ? what : what.substr(start + 2));
}

std::variant<ParameterBlock, std::string> ReadState(const nlohmann::json& state) {
  const auto format = state.is_object() ? state.find("format") : state.end();
  if (format == state.end() || !format->is_string() || format->get<std::string>() != STATE_FORMAT)
    return "not in the format " + std::string(STATE_FORMAT);
  const auto bytes = state.find("parameter_block");
  if (bytes == state.end() || !bytes->is_array() || bytes->size() != STATE_BYTES)
    return "parameter_block is not a list of " + std::to_string(STATE_BYTES) + " bytes";
  ReportBuffer reply{};
  for (std::size_t i = 0; i < STATE_BYTES; ++i) {
    const nlohmann::json& byte = (*bytes)[i];
    if (!byte.is_number_unsigned() || byte.get<unsigned>() > 0xFF)
      return "parameter_block[" + std::to_string(i) + "] is not a byte";
    reply[i] = byte.get<std::uint8_t>();
  }
  const std::optional<ParameterBlock> block = DecodeParameterBlock(reply);
  if (!block) return "parameter_block does not start as the parameter query's answer does";
  return *block;
}

}  // namespace

std::string DemoStateText(const ParameterBlock& retained) {
  const ReportBuffer reply = EncodeParameterBlock(retained);
  const nlohmann::json state = {
      {"format", STATE_FORMAT},
      {"parameter_block", std::vector<int>(reply.begin(), reply.begin() + STATE_BYTES)}};
  return state.dump() + "\n";
}

std::variant<ParameterBlock, std::string> ReadDemoState(std::string_view text) {
  // Whatever the library throws, a number beyond a double as much as a syntax error, is a file that
  // holds no setting; none of it may end the program.
  try {
    return ReadState(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& error) {
    return "not JSON: " + LibraryWords(error);
  } catch (const nlohmann::json::exception& error) {
    return "cannot be read as JSON: " + LibraryWords(error);
  }
}
