/*
 * Walks a HID report descriptor item by item and returns the capabilities of each top-level
 * collection, in descriptor order. NextItem() decodes one item; the parser then updates its global
 * or local state, or lets a main item use that state to open, fill or close a collection. Sizes
 * are gathered in bits per report id and kind, and become byte lengths when the collection closes.
 * Parsing stops at the first malformed item, keeping the collections already closed and dropping
 * one still open.
 */
#include "device/report_descriptor.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>

namespace {

enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace main_tag {
constexpr std::uint8_t INPUT = 0x8, OUTPUT = 0x9, COLLECTION = 0xA, FEATURE = 0xB, END_COLLECTION = 0xC;
}
namespace global_tag {
constexpr std::uint8_t USAGE_PAGE = 0x0, REPORT_SIZE = 0x7, REPORT_ID = 0x8, REPORT_COUNT = 0x9, PUSH = 0xA,
                       POP = 0xB;
}
namespace local_tag {
constexpr std::uint8_t USAGE = 0x0, USAGE_MINIMUM = 0x1;
}

constexpr std::uint8_t LONG_ITEM_PREFIX = 0xFE;
constexpr std::size_t EXTENDED_USAGE_SIZE = 4;  // a 4-byte usage carries its own page in the high half

// The default is a reserved item, which the parser skips; long items rely on this.
struct Item {
  ItemType type = ItemType::Reserved;
  std::uint8_t tag = 0;
  std::uint32_t data = 0;  // unsigned, little-endian as stored
  std::size_t dataSize = 0;
};

// Reads the item at `pos` and moves past it; none when the item runs past the end. Long items carry no
// information we use, so they come back as a reserved item.
std::optional<Item> NextItem(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
  const std::uint8_t prefix = data[pos];
  if (prefix == LONG_ITEM_PREFIX) {
    // `pos` must be below `size`. Comparing what remains, rather than adding to `pos`, keeps the
    // check from overflowing. The three bytes are prefix, data length and long tag.
    if (size - pos < 3 || size - pos - 3 < data[pos + 1]) return std::nullopt;
    pos += 3 + data[pos + 1];
    return Item{};
  }
  // Size code 3 means four bytes, not three. Prefix 0x75, for instance, splits into size 1, type
  // Global, tag 7: a report size with one data byte.
  static constexpr std::array<std::size_t, 4> DATA_SIZES = {0, 1, 2, 4};
  Item item;
  item.dataSize = DATA_SIZES[prefix & 0x3];
  item.type = static_cast<ItemType>((prefix >> 2) & 0x3);
  item.tag = static_cast<std::uint8_t>(prefix >> 4);
  if (size - pos - 1 < item.dataSize) return std::nullopt;
  // Data bytes FF 0F give 0x0FFF.
  for (std::size_t i = 0; i < item.dataSize; ++i) item.data |= std::uint32_t{data[pos + 1 + i]} << (8 * i);
  pos += 1 + item.dataSize;
  return item;
}

// These values hold until changed, even across collections, and are what Push saves and Pop
// restores as a whole.
struct GlobalState {
  std::uint16_t usagePage = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

struct Usage {
  std::uint16_t page = 0;
  std::uint16_t id = 0;
};

// The values index ReportBits; REPORT_KINDS must stay last, as it is the array's size.
enum ReportKind { INPUT_REPORT, OUTPUT_REPORT, FEATURE_REPORT, REPORT_KINDS };
using ReportBits = std::array<std::uint64_t, REPORT_KINDS>;

// Pins the sum at the maximum, since a wrapped total would make a huge report look small.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// The largest report of one kind in bytes, plus the report id byte; 0 when there is none.
std::uint16_t ReportByteLength(const std::map<std::uint8_t, ReportBits>& reports, ReportKind kind) {
  std::uint64_t largestBits = 0;
  for (const auto& [id, bits] : reports) largestBits = std::max(largestBits, bits[kind]);
  if (largestBits == 0) return 0;
  // Partial bytes round up: 9 bits take 2 bytes, plus 1 for the id, making 3. The id byte is
  // counted even for unnumbered reports, so 504 bits give 64.
  const std::uint64_t bytes = largestBits / 8 + (largestBits % 8 ? 1 : 0) + 1;
  // Pinned at 65535, because a plain cast would keep only the low 16 bits.
  return static_cast<std::uint16_t>(
      std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint16_t>::max()));
}

// Good for one descriptor: Parse() moves its results out and does not reset the rest of its state.
class DescriptorParser {
 public:
  std::vector<CollectionCaps> Parse(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 0;
    while (pos < size) {
      const std::optional<Item> item = NextItem(data, size, pos);
      if (!item || !Apply(*item)) break;
    }
    return std::move(collections_);
  }

 private:
  // False when the item makes the rest of the descriptor meaningless.
  bool Apply(const Item& item) {
    switch (item.type) {
      case ItemType::Main:
        return ApplyMain(item);
      case ItemType::Global:
        return ApplyGlobal(item);
      case ItemType::Local:
        ApplyLocal(item);
        return true;
      case ItemType::Reserved:
        return true;
    }
    return true;
  }

  bool ApplyMain(const Item& item) {
    bool wellFormed = true;
    switch (item.tag) {
      case main_tag::INPUT:
        AddReportBits(INPUT_REPORT);
        break;
      case main_tag::OUTPUT:
        AddReportBits(OUTPUT_REPORT);
        break;
      case main_tag::FEATURE:
        AddReportBits(FEATURE_REPORT);
        break;
      case main_tag::COLLECTION:
        // Only the outermost collection is reported; the fields of nested ones count toward it.
        if (depth_++ == 0) OpenTopLevel();
        break;
      case main_tag::END_COLLECTION:
        // An end without an open collection stops the parse before depth_ can go negative.
        wellFormed = depth_ > 0;
        if (wellFormed && --depth_ == 0) CloseTopLevel();
        break;
      default:
        break;
    }
    // Comes after the switch because OpenTopLevel() still needs the usage.
    firstUsage_.reset();  // local items last until the next main item
    return wellFormed;
  }

  bool ApplyGlobal(const Item& item) {
    switch (item.tag) {
      case global_tag::USAGE_PAGE:
        global_.usagePage = static_cast<std::uint16_t>(item.data);
        return true;
      case global_tag::REPORT_SIZE:
        global_.reportSize = item.data;
        return true;
      case global_tag::REPORT_COUNT:
        global_.reportCount = item.data;
        return true;
      case global_tag::REPORT_ID:
        // Report id 0 is reserved for devices that do not number their reports.
        if (item.data == 0 || item.data > 0xFF) return false;
        global_.reportId = static_cast<std::uint8_t>(item.data);
        return true;
      case global_tag::PUSH:
        stack_.push_back(global_);
        return true;
      case global_tag::POP:
        // A Pop with nothing pushed leaves the sizes and ids that follow unknown, so it ends the
        // parse.
        if (stack_.empty()) return false;
        global_ = stack_.back();
        stack_.pop_back();
        return true;
      default:
        return true;
    }
  }

  void ApplyLocal(const Item& item) {
    if (item.tag != local_tag::USAGE && item.tag != local_tag::USAGE_MINIMUM) return;
    if (firstUsage_) return;  // only the first usage names a collection
    // 0x00FF0001 in four bytes means page 0x00FF, usage 0x0001, whatever the current page is.
    if (item.dataSize == EXTENDED_USAGE_SIZE)
      firstUsage_ = Usage{static_cast<std::uint16_t>(item.data >> 16), static_cast<std::uint16_t>(item.data)};
    else
      firstUsage_ = Usage{global_.usagePage, static_cast<std::uint16_t>(item.data)};
  }

  void AddReportBits(ReportKind kind) {
    if (!open_) return;  // a main item outside every collection belongs to none
    // Widened before multiplying; two 32-bit factors always fit in 64 bits, so only the running
    // sum needs saturation.
    const std::uint64_t bits = std::uint64_t{global_.reportSize} * global_.reportCount;
    // Returning before the map lookup keeps an id without any data out of the reported ids.
    if (bits == 0) return;
    ReportBits& report = open_->reports[global_.reportId];
    // Several main items may share a report: 8 fields of 1 bit and then 2 of 16 add up to 40 bits.
    report[kind] = SaturatingAdd(report[kind], bits);
  }

  void OpenTopLevel() {
    open_ = OpenCollection{};
    // A collection without a usage is still reported, with page and usage 0.
    if (firstUsage_) open_->usage = *firstUsage_;
  }

  void CloseTopLevel() {
    CollectionCaps caps{open_->usage.page,
                        open_->usage.id,
                        ReportByteLength(open_->reports, INPUT_REPORT),
                        ReportByteLength(open_->reports, OUTPUT_REPORT),
                        ReportByteLength(open_->reports, FEATURE_REPORT),
                        {}};
    for (const auto& [id, bits] : open_->reports)
      if (id != 0) caps.reportIds.push_back(id);  // the map keeps them in ascending order
    collections_.push_back(std::move(caps));
    open_.reset();
  }

  struct OpenCollection {
    Usage usage;
    std::map<std::uint8_t, ReportBits> reports;  // by report id; 0 when the device does not number them
  };

  GlobalState global_;
  std::vector<GlobalState> stack_;
  std::optional<Usage> firstUsage_;
  int depth_ = 0;
  // Holds a value exactly while depth_ is above 0.
  std::optional<OpenCollection> open_;
  std::vector<CollectionCaps> collections_;
};

}  // namespace

// A null descriptor gives no collections, as an empty one does.
std::vector<CollectionCaps> ParseReportDescriptor(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return {};
  return DescriptorParser{}.Parse(data, size);
}
