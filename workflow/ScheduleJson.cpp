#include "ScheduleJson.h"

#include "CalcKinds.h"
#include "InputModel.h"
#include "ScheduleColumns.h"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

namespace workflow {

namespace {

constexpr std::string_view FormatName = "izolcalc-schedule";
// Ids are JSON numbers, which hold whole numbers exactly up to 2^53.
constexpr double LargestId = 9007199254740992.0;

// The controls that a row's input may name: filling the window from a row sets them.
bool IsInput(Control control) {
    return IsChoice(control) || control == MaterialListControl ||
           std::ranges::any_of(NumberFields(),
                               [&](const auto& field) { return field.control == control; });
}

// The check's states by their keys in the file.
constexpr std::array<std::pair<CheckState, std::string_view>, 4> CheckStateKeys = {{
    {CheckState::Met, "met"},
    {CheckState::WithinAllowance, "withinAllowance"},
    {CheckState::NotMet, "notMet"},
    {CheckState::BeyondProducts, "beyondProducts"},
}};

std::string_view CheckStateKey(CheckState state) {
    for (const auto& [known, key] : CheckStateKeys)
        if (known == state) return key;
    return {};
}

std::optional<CheckState> CheckStateNamed(std::string_view name) {
    for (const auto& [known, key] : CheckStateKeys)
        if (key == name) return known;
    return std::nullopt;
}

// The caption an input has unless its file says otherwise.
const std::string& CaptionOf(Control control) {
    static const std::array<std::string, ControlCount> captions = [] {
        std::array<std::string, ControlCount> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (IsInput(Control(i))) all[i] = InputCaption(Control(i));
        return all;
    }();
    return captions[std::size_t(control)];
}

// The text a choice shows at the input's position; empty for a position outside its list.
std::string_view ChoiceText(const ScheduleInput& input) {
    const auto& rows = Choice(input.control).rows;
    const double position = input.value;
    if (!(position >= 0 && position < double(rows.size()) && position == std::floor(position)))
        return {};
    return ChoiceRowText(input.control, int(position));
}

// ---- Writing --------------------------------------------------------------------------

// The text RapidJSON's writer writes, in this file's layout: a space after each comma and
// colon. Strings and rows known before go in past the writer, so that every comma and colon
// it writes is its own.
class TextOut {
public:
    using Ch = char;
    explicit TextOut(std::size_t capacity)
        : buffer_(nullptr, capacity) {}
    void Put(char c) {
        buffer_.Put(c);
        if (c == ',' || c == ':') buffer_.Put(' ');
    }
    void Flush() {}

    TextOut& operator+=(char c) {
        buffer_.Put(c);
        return *this;
    }
    TextOut& operator+=(std::string_view text) {
        std::memcpy(buffer_.Push(text.size()), text.data(), text.size());
        return *this;
    }
    std::size_t Size() const { return buffer_.GetSize(); }
    std::string Text() const { return std::string(buffer_.GetString(), buffer_.GetSize()); }

private:
    rapidjson::StringBuffer buffer_;
};

// RapidJSON's writer, with the strings and numbers of this file's own bytes: RapidJSON would
// escape \b and \f short and other controls in capitals, and write a double by digits of
// its own.
class FileWriter {
public:
    explicit FileWriter(TextOut& out)
        : out_(out)
        , writer_(out) {}

    // Another value at the top: a row, one to a line.
    void Reset() { writer_.Reset(out_); }

    void StartObject() { writer_.StartObject(); }
    void EndObject() { writer_.EndObject(); }
    void StartArray() { writer_.StartArray(); }
    void EndArray() { writer_.EndArray(); }
    // The keys are this program's own and need no escapes.
    void Key(std::string_view key) {
        writer_.RawValue("", 0, rapidjson::kStringType);
        out_ += '"';
        out_ += key;
        out_ += '"';
    }
    void String(std::string_view value) {
        writer_.RawValue("", 0, rapidjson::kStringType);
        Quoted(value);
    }
    // JSON has no NaN or infinity: such a number is written as null and read back as NaN.
    void Number(double value) {
        if (!std::isfinite(value)) return Null();
        std::array<char, 32> digits{};
        const auto [end, error] =
            std::to_chars(digits.data(), digits.data() + digits.size(), value);
        writer_.RawValue(digits.data(), std::size_t(end - digits.data()), rapidjson::kNumberType);
    }
    void Whole(std::int64_t value) { writer_.Int64(value); }
    void Null() { writer_.Null(); }
    // A value that goes in as it is, after the writer's comma or colon.
    TextOut& Raw(rapidjson::Type type) {
        writer_.RawValue("", 0, type);
        return out_;
    }

private:
    void Quoted(std::string_view value) {
        TextOut& text = out_;
        text += '"';
        std::size_t run = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const auto c = static_cast<unsigned char>(value[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            text += value.substr(run, i - run);
            run = i + 1;
            switch (c) {
            case '"':
                text += R"(\")";
                break;
            case '\\':
                text += "\\\\";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\t':
                text += "\\t";
                break;
            default: {
                static constexpr char Hex[] = "0123456789abcdef";
                text += "\\u00";
                text += Hex[c >> 4];
                text += Hex[c & 15];
            }
            }
        }
        text += value.substr(run);
        text += '"';
    }

    TextOut& out_;
    rapidjson::Writer<TextOut> writer_;
};

void WriteInputs(FileWriter& out, const std::vector<ScheduleInput>& inputs) {
    out.StartArray();
    for (const ScheduleInput& input : inputs) {
        out.StartObject();
        out.Key("control");
        out.String(ObjectName(input.control));
        // The control's own caption goes without saying: it is most of a row's size.
        if (input.caption != CaptionOf(input.control)) {
            out.Key("caption");
            out.String(input.caption);
        }
        // So does a choice's text, which its position names.
        if (!IsChoice(input.control) || input.text != ChoiceText(input)) {
            out.Key("text");
            out.String(input.text);
        }
        out.Key("value");
        out.Number(input.value);
        out.EndObject();
    }
    out.EndArray();
}

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Spelt out for compilers without C++20's deduction for aggregates (the web build's clang 14).
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Every key of the column table, in its order; a value that is missing as null.
void WriteRow(FileWriter& out, const RowAt& at) {
    const ScheduleRow& row = at.row;
    out.StartObject();
    for (const ScheduleColumn& column : ScheduleColumns()) {
        if (column.key.empty()) continue;
        out.Key(column.key);
        std::visit(
            Overloaded{
                [](std::monostate) {},
                [&](std::string ScheduleRow::*text) { out.String(row.*text); },
                [&](std::optional<std::string> ScheduleRow::*text) {
                    if (row.*text)
                        out.String(*(row.*text));
                    else
                        out.Null();
                },
                [&](double ScheduleRow::*number) { out.Number(row.*number); },
                [&](std::int32_t ScheduleRow::*whole) { out.Whole(row.*whole); },
                [&](std::optional<std::int32_t> ScheduleRow::*whole) {
                    if (row.*whole)
                        out.Whole(*(row.*whole));
                    else
                        out.Null();
                },
                [&](RowId ScheduleRow::*id) { out.Whole(std::int64_t(row.*id)); },
                [&](CheckState ScheduleRow::*state) { out.String(CheckStateKey(row.*state)); },
                [&](std::vector<ScheduleInput> ScheduleRow::*inputs) {
                    WriteInputs(out, row.*inputs);
                },
                [&](std::string (*text)(const RowAt&)) { out.String(text(at)); },
            },
            column.file);
    }
    out.EndObject();
}

// ---- Reading --------------------------------------------------------------------------

// A value as read before its meaning is known: a string, a number, true, false or null.
struct Scalar {
    enum class Type { None, String, Number, Bool, Null } type = Type::None;
    std::string text = {};
    double number = 0;
    bool truth = false;
};

// The text as RapidJSON reads it: bounded by its length rather than by a NUL, and able to
// pass over a row whose text is already known.
class Source {
public:
    using Ch = char;
    Source(std::string_view text, std::size_t from)
        : begin_(text.data())
        , at_(begin_ + from)
        , end_(begin_ + text.size()) {}

    char Peek() const { return at_ != end_ ? *at_ : '\0'; }
    char Take() { return at_ != end_ ? *at_++ : '\0'; }
    std::size_t Tell() const { return std::size_t(at_ - begin_); }
    void MoveTo(std::size_t offset) { at_ = begin_ + offset; }

    // Blanks to the end: the text holds one value and nothing else.
    bool AtEnd() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
        return at_ == end_;
    }

    // Never written to (no in-place parsing), but RapidJSON asks for them.
    char* PutBegin() { return nullptr; }
    void Put(char) {}
    void Flush() {}
    std::size_t PutEnd(char*) { return 0; }

private:
    const char* begin_;
    const char* at_;
    const char* end_;
};

// Numbers are handed over as their text, which from_chars reads exactly; strings are
// checked to be UTF-8.
constexpr unsigned ParseFlags = rapidjson::kParseStopWhenDoneFlag |
                                rapidjson::kParseNumbersAsStringsFlag |
                                rapidjson::kParseValidateEncodingFlag;

// The earlier rows that had an id in their text: looked for after the last one taken, and
// by their text once the rows have moved.
class EarlierRows {
public:
    explicit EarlierRows(const EarlierText& earlier)
        : earlier_(earlier)
        , taken_(earlier.where != nullptr && earlier.rows != nullptr &&
                         earlier.where->size() == earlier.rows->size()
                     ? earlier.rows->size()
                     : 0) {}

    bool Any() const { return !taken_.empty(); }

    // The row whose text was `line`, moved out of the earlier ones, with its id.
    std::optional<ScheduleRow> Take(std::string_view line) {
        const std::optional<Found> found = Find(line);
        if (!found) return std::nullopt;
        taken_[found->index] = true;
        next_ = found->index + 1;
        ScheduleRow row = std::move((*earlier_.rows)[found->index]);
        row.id = found->id;
        return row;
    }

private:
    struct Found {
        std::size_t index;
        RowId id;
    };
    std::string_view Text(std::size_t i) const {
        const RowText& at = (*earlier_.where)[i];
        return at.id == NoRowId || at.offset + at.length > earlier_.text.size()
                   ? std::string_view()
                   : earlier_.text.substr(at.offset, at.length);
    }
    std::optional<Found> Find(std::string_view line) {
        if (next_ < taken_.size() && !taken_[next_] && Text(next_) == line)
            return Found{next_, (*earlier_.where)[next_].id};
        if (byText_.empty())
            for (std::size_t i = 0; i < taken_.size(); ++i)
                if (const std::string_view known = Text(i); !known.empty())
                    byText_.emplace(known, Found{i, (*earlier_.where)[i].id});
        const auto found = byText_.find(line);
        if (found == byText_.end() || taken_[found->second.index]) return std::nullopt;
        return found->second;
    }

    const EarlierText& earlier_;
    std::vector<bool> taken_;
    std::size_t next_ = 0;
    std::unordered_map<std::string_view, Found> byText_;
};

// ---- The meaning of values: each gives none for a value unlike what this program writes

std::optional<std::string> TextIn(Scalar& value) {
    if (value.type != Scalar::Type::String) return std::nullopt;
    return std::move(value.text);
}

std::optional<double> NumberIn(const Scalar& value) {
    if (value.type == Scalar::Type::Null) return std::numeric_limits<double>::quiet_NaN();
    if (value.type != Scalar::Type::Number) return std::nullopt;
    return value.number;
}

std::optional<double> WholeIn(const Scalar& value, double low, double high) {
    if (value.type != Scalar::Type::Number) return std::nullopt;
    const double number = value.number;
    if (!(number == std::floor(number) && number >= low && number <= high)) return std::nullopt;
    return number;
}

std::optional<std::int32_t> Int32In(const Scalar& value) {
    const std::optional<double> whole = WholeIn(value, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
    if (!whole) return std::nullopt;
    return std::int32_t(*whole);
}

bool Missing(const Scalar& value) {
    return value.type == Scalar::Type::None || value.type == Scalar::Type::Null;
}

// Rows as RapidJSON's reader hands over the text's values. A fault of the JSON itself stops
// the reading; a value of the wrong type only marks the text as no schedule (`wrong`) and
// is passed over, so that a later version number can still say why.
class ScheduleHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ScheduleHandler> {
public:
    // The whole file, or a single row.
    enum class Root { File, Row };

    ScheduleHandler(std::string_view text, Source& in, Root root, EarlierRows* earlier = nullptr)
        : text_(text)
        , in_(in)
        , root_(root)
        , earlier_(earlier) {}

    bool wrong = false;
    // Where the first fault was met, from the start of the text.
    std::size_t faultAt = 0;
    Scalar format, version, nextId;
    bool hasRows = false;
    std::vector<ScheduleRow> rows;
    std::vector<RowText> where;
    std::optional<ScheduleRow> row; // of a single row

    // The JSON's own fault, where RapidJSON met it.
    void Broken(rapidjson::ParseErrorCode code, std::size_t at) {
        const std::size_t start = ValueStart(lastEnd_);
        if (pending_ && stack_.size() == 1 && want_ == Want::Rows &&
            code != rapidjson::kParseErrorObjectMissColon && !text_.substr(start).starts_with('['))
            Wrong(start); // rows that are no array, whatever follows
        // A string read up to the fault: a lone half of a pair before it is the fault.
        std::size_t read = at;
        if (code >= rapidjson::kParseErrorStringUnicodeEscapeInvalidHex &&
            code <= rapidjson::kParseErrorStringInvalidEncoding)
            read = std::min(at, LoneSurrogateAt(at));
        Fault(read < at ? read + 6 : Shown(code, at));
        if (!ReadingFormat() || code == rapidjson::kParseErrorObjectMissColon) return;
        // The format's string cut short counts as far as it was read.
        format = {};
        if (text_.substr(start).starts_with('"') && read > start)
            CutFormat(text_.substr(start + 1, read - start - 1));
    }

    bool Null() { return Take({.type = Scalar::Type::Null}); }
    bool Bool(bool truth) { return Take({.type = Scalar::Type::Bool, .truth = truth}); }
    bool RawNumber(const char* digits, rapidjson::SizeType length, bool) {
        const std::string_view number(digits, length);
        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + length, value);
        if (end != number.data() + length || error == std::errc::invalid_argument)
            return Fail(in_.Tell());
        // Too large for a double is no figure (RapidJSON refuses most such itself); too small
        // is zero.
        if (error == std::errc::result_out_of_range) {
            if (TooLarge(number)) return Fail(in_.Tell());
            value = 0;
        }
        return Take({.type = Scalar::Type::Number, .number = value});
    }
    bool String(const char* chars, rapidjson::SizeType length, bool) {
        const std::string_view text(chars, length);
        if (const std::size_t half = LoneSurrogate(text); half != std::string_view::npos) {
            if (ReadingFormat()) CutFormat(text.substr(0, half));
            return Fail(LoneSurrogateAt(in_.Tell()) + 6);
        }
        return Take({.type = Scalar::Type::String, .text = std::string(text)});
    }
    bool Key(const char* chars, rapidjson::SizeType length, bool) {
        const std::string_view key(chars, length);
        if (LoneSurrogate(key) != std::string_view::npos)
            return Fail(LoneSurrogateAt(in_.Tell()) + 6);
        lastEnd_ = in_.Tell();
        if (skipOpen_ > 0) return true;
        pending_ = true;
        want_ = Want::Skip; // keys a reader does not know are ignored
        switch (stack_.back()) {
        case Frame::Top:
            if (key == "rows") {
                hasRows = true;
                want_ = Want::Rows;
            } else if (Scalar* slot = key == "format"    ? &format
                                      : key == "version" ? &version
                                      : key == "nextId"  ? &nextId
                                                         : nullptr) {
                want_ = Want::Slot;
                slot_ = slot;
            }
            break;
        case Frame::Row:
            // The keys come in the table's order, as this program writes them.
            for (std::size_t n = 0, i = column_ + 1; n < columns_.size(); ++n, ++i) {
                if (i == columns_.size()) i = 0;
                if (key != columns_[i].key) continue;
                row_.has[i] = true;
                want_ = Want::Column;
                column_ = i;
                return true;
            }
            if (key == "checkMet") want_ = Want::CheckMet;
            break;
        case Frame::Input:
            if (Scalar* slot = key == "control"   ? &input_.control
                               : key == "caption" ? &input_.caption
                               : key == "text"    ? &input_.text
                               : key == "value"   ? &input_.value
                                                  : nullptr) {
                want_ = Want::Slot;
                slot_ = slot;
            }
            break;
        default:
            break;
        }
        return true;
    }
    bool StartObject() { return Open(false); }
    bool StartArray() { return Open(true); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

private:
    // The containers being read, from the document's object in.
    enum class Frame { Top, Rows, Row, Known, Inputs, Input };
    // What the value after a key is read into.
    enum class Want { Skip, Rows, Slot, Column, CheckMet };
    // What follows a value passed over.
    enum class After { Nothing, Wrong, Bad };

    struct RowState {
        ScheduleRow row;
        std::size_t offset = 0;
        bool bad = false, hasMet = false, met = false;
        std::array<bool, MostScheduleColumns> has{};
    };
    struct InputState {
        Scalar control, caption, text, value;
        bool nested = false;
    };

    void Fault(std::size_t at) {
        if (!faulted_) faultAt = at;
        faulted_ = true;
    }
    bool Fail(std::size_t at) {
        Fault(at);
        return false;
    }
    // A value of the wrong type: the text is no schedule, but is read on.
    void Wrong(std::size_t at) {
        Fault(at);
        wrong = true;
    }

    // Where the value after `from` (the end of what came before) starts.
    std::size_t ValueStart(std::size_t from) const {
        const auto blanks = [&] {
            while (from < text_.size() && (text_[from] == ' ' || text_[from] == '\n' ||
                                           text_[from] == '\r' || text_[from] == '\t'))
                ++from;
        };
        blanks();
        if (from < text_.size() && (text_[from] == ':' || text_[from] == ',')) ++from;
        blanks();
        return from;
    }

    // RapidJSON names the start of a broken escape, word or number; the reports have
    // always named the character that breaks it.
    std::size_t Shown(rapidjson::ParseErrorCode code, std::size_t at) const {
        const auto hex = [&](std::size_t from) { // the first of four hex digits that is none
            if (text_.size() - std::min(from, text_.size()) < 4) return from;
            for (std::size_t i = from; i < from + 4; ++i)
                if (!std::isxdigit(static_cast<unsigned char>(text_[i]))) return i + 1;
            return std::string_view::npos;
        };
        const std::size_t start = ValueStart(lastEnd_);
        switch (code) {
        case rapidjson::kParseErrorStringEscapeInvalid: // or a control character
            return text_[at] == '\\' ? std::min(at + 2, text_.size()) : at;
        case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
            return std::min(hex(at + 2), hex(at + 8)); // in the first \u or the second
        case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
            return text_.substr(at + 6, 2) == "\\u" ? at + 12 : at + 6;
        case rapidjson::kParseErrorValueInvalid:
            // true, false or null misspelt
            return start < at &&
                           std::string_view("tfn").find(text_[start]) != std::string_view::npos
                       ? start
                       : at;
        case rapidjson::kParseErrorNumberTooBig:
            return std::min(text_.find_first_not_of("0123456789+-.eE", at), text_.size());
        default:
            return at;
        }
    }

    // The format's value not yet read: a fault now leaves it as far as it was read, as a
    // file cut short in it is still this program's.
    bool ReadingFormat() const {
        return pending_ && stack_.size() == 1 && want_ == Want::Slot && slot_ == &format;
    }
    void CutFormat(std::string_view read) {
        format = {.type = Scalar::Type::String, .text = std::string(read)};
        pending_ = false;
    }

    // A \u escape of the low half of a UTF-16 pair, alone, in the string just read (RapidJSON
    // checks a high half): where its UTF-8 starts in `text`, or npos. Only an escape gives
    // one, and a string without escapes is as long as it stands in the text.
    std::size_t LoneSurrogate(std::string_view text) const {
        if (in_.Tell() - ValueStart(lastEnd_) == text.size() + 2) return std::string_view::npos;
        for (std::size_t at = text.find('\xED'); at != std::string_view::npos;
             at = text.find('\xED', at + 1))
            if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xA0) return at;
        return std::string_view::npos;
    }
    // Where that escape starts in the string being read, before `end`; npos for none.
    std::size_t LoneSurrogateAt(std::size_t end) const {
        for (std::size_t at = ValueStart(lastEnd_) + 1; at + 6 <= end; ++at) {
            if (text_[at] != '\\') continue;
            if (text_[at + 1] != 'u') {
                ++at; // an escape of one character
                continue;
            }
            unsigned unit = 0;
            if (std::from_chars(text_.data() + at + 2, text_.data() + at + 6, unit, 16).ptr !=
                text_.data() + at + 6)
                break;
            if (unit >= 0xDC00 && unit <= 0xDFFF) return at;
            at += unit >= 0xD800 && unit <= 0xDBFF ? 11 : 5; // a pair, or one unit
        }
        return std::string_view::npos;
    }

    // Whether a number out of the doubles' range is too large rather than too small, by
    // the power of ten of its first significant digit (from_chars leaves the value as it
    // was).
    static bool TooLarge(std::string_view number) {
        const std::size_t e = std::min(number.find_first_of("eE"), number.size());
        long long power = 0;
        if (e < number.size()) {
            std::string_view exponent = number.substr(e + 1);
            if (exponent.starts_with('+')) exponent.remove_prefix(1);
            const auto [end, error] =
                std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
            if (error != std::errc()) return !exponent.starts_with('-'); // past any digits
        }
        const std::string_view mantissa = number.substr(0, e);
        const std::size_t first = mantissa.find_first_of("123456789");
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        return first != std::string_view::npos &&
               power + static_cast<long long>(point) - static_cast<long long>(first) > 0;
    }

    // Any value is passed over, but nesting deeper than any schedule is refused.
    static constexpr int DeepestSkipped = 32;
    bool Skip(After after = After::Nothing) {
        skipOpen_ = 1;
        after_ = after;
        return true;
    }
    void Skipped() {
        if (after_ == After::Wrong) Wrong(in_.Tell());
        if (after_ == After::Bad) row_.bad = true;
    }

    // A string, number, true, false or null.
    bool Take(Scalar&& value) {
        const std::size_t before = lastEnd_;
        lastEnd_ = in_.Tell();
        pending_ = false;
        if (skipOpen_ > 0) return skipOpen_ <= DeepestSkipped || Fail(ValueStart(before));
        switch (stack_.back()) {
        case Frame::Top:
            if (want_ == Want::Rows) Wrong(ValueStart(before));
            if (want_ == Want::Slot) *slot_ = std::move(value);
            return true;
        case Frame::Rows:
            Wrong(in_.Tell());
            return true;
        case Frame::Row:
            return RowValue(&value);
        case Frame::Inputs:
            row_.bad = true;
            return true;
        case Frame::Input:
            if (want_ == Want::Slot) *slot_ = std::move(value);
            return true;
        case Frame::Known:
            break;
        }
        return true;
    }

    // The start of an object or an array.
    bool Open(bool array) {
        lastEnd_ = in_.Tell();
        pending_ = false;
        const std::size_t start = in_.Tell() - 1;
        if (skipOpen_ > 0) {
            if (skipOpen_ > DeepestSkipped) return Fail(start);
            ++skipOpen_;
            return true;
        }
        if (stack_.empty()) { // the document's own object
            stack_.push_back(root_ == Root::File ? Frame::Top : Frame::Row);
            if (root_ == Root::Row) StartRow(start);
            return true;
        }
        switch (stack_.back()) {
        case Frame::Top:
            if (want_ == Want::Rows && array) {
                rows.clear();
                where.clear();
                stack_.push_back(Frame::Rows);
                return true;
            }
            if (want_ != Want::Skip) Wrong(start);
            return Skip();
        case Frame::Rows:
            if (array) return Skip(After::Wrong);
            if (earlier_ && earlier_->Any()) {
                // A row's line as this program writes it: the same text is the same row.
                std::string_view line = text_.substr(start, text_.find('\n', start) - start);
                if (line.ends_with(',')) line.remove_suffix(1);
                if (line.size() >= 2 && line.ends_with('}'))
                    if (std::optional<ScheduleRow> known = earlier_->Take(line)) {
                        where.push_back({start, line.size(), known->id});
                        rows.push_back(std::move(*known));
                        // RapidJSON reads on from the row's closing brace: an empty object.
                        in_.MoveTo(start + line.size() - 1);
                        stack_.push_back(Frame::Known);
                        return true;
                    }
            }
            StartRow(start);
            stack_.push_back(Frame::Row);
            return true;
        case Frame::Row:
            return RowValue(nullptr, array);
        case Frame::Inputs:
            if (array) return Skip(After::Bad);
            input_ = {};
            stack_.push_back(Frame::Input);
            return true;
        case Frame::Input:
            if (want_ == Want::Slot) input_.nested = true;
            return Skip();
        case Frame::Known:
            break;
        }
        return Skip();
    }

    // The end of an object or an array.
    bool Close() {
        lastEnd_ = in_.Tell();
        if (skipOpen_ > 0) {
            if (--skipOpen_ == 0) Skipped();
            return true;
        }
        const Frame frame = stack_.back();
        stack_.pop_back();
        if (frame == Frame::Row) EndRow();
        if (frame == Frame::Input) {
            std::optional<ScheduleInput> input = EndInput();
            if (input)
                row_.row.inputs.push_back(std::move(*input));
            else
                row_.bad = true;
        }
        return true;
    }

    void StartRow(std::size_t offset) {
        row_.row = {};
        row_.offset = offset;
        row_.bad = row_.hasMet = row_.met = false;
        row_.has = {};
        column_ = columns_.size() - 1;
    }

    // Reads a key's value into the row (`value`, or a container when null); marks the row
    // bad for a value unlike what this program writes. A null stands for a value the row
    // does not have, where it may lack one.
    bool RowValue(Scalar* value, bool array = false) {
        ScheduleRow& row = row_.row;
        if (want_ == Want::Skip) return value || Skip();
        if (want_ == Want::CheckMet) {
            if (!value) return Skip(After::Bad);
            row_.met = value->truth;
            row_.hasMet = value->type == Scalar::Type::Bool;
            if (!row_.hasMet) row_.bad = true;
            return true;
        }
        const ScheduleColumn& column = columns_[column_];
        const auto scalar = [&](auto&& take) {
            if (!value) return Skip(After::Bad);
            if (!take(*value)) row_.bad = true;
            return true;
        };
        return std::visit(
            Overloaded{
                [&](std::monostate) { return value || Skip(); },
                [&](std::string ScheduleRow::*text) {
                    return scalar([&](Scalar& v) {
                        if (Missing(v) && !column.required) return true;
                        std::optional<std::string> read = TextIn(v);
                        if (read) row.*text = std::move(*read);
                        return read.has_value();
                    });
                },
                [&](std::optional<std::string> ScheduleRow::*text) {
                    return scalar([&](Scalar& v) {
                        if (Missing(v)) return true;
                        row.*text = TextIn(v);
                        return (row.*text).has_value();
                    });
                },
                [&](double ScheduleRow::*number) {
                    return scalar([&](Scalar& v) {
                        const std::optional<double> read = NumberIn(v);
                        if (read) row.*number = *read;
                        return read.has_value();
                    });
                },
                [&](std::int32_t ScheduleRow::*whole) {
                    return scalar([&](Scalar& v) {
                        const std::optional<std::int32_t> read = Int32In(v);
                        if (read) row.*whole = *read;
                        return read.has_value();
                    });
                },
                [&](std::optional<std::int32_t> ScheduleRow::*whole) {
                    return scalar([&](Scalar& v) {
                        if (Missing(v)) return true;
                        row.*whole = Int32In(v);
                        return (row.*whole).has_value();
                    });
                },
                [&](RowId ScheduleRow::*id) {
                    return scalar([&](Scalar& v) {
                        if (Missing(v)) return true; // given one after the others
                        const std::optional<double> read = WholeIn(v, 1, LargestId);
                        if (read) row.*id = RowId(*read);
                        return read.has_value();
                    });
                },
                [&](CheckState ScheduleRow::*state) {
                    return scalar([&](Scalar& v) {
                        const std::optional<CheckState> read =
                            v.type == Scalar::Type::String ? CheckStateNamed(v.text) : std::nullopt;
                        if (read) row.*state = *read;
                        return read.has_value();
                    });
                },
                [&](std::vector<ScheduleInput> ScheduleRow::*inputs) {
                    if (value) {
                        row_.bad = true;
                        return true;
                    }
                    if (!array) return Skip(After::Bad);
                    (row.*inputs).clear();
                    (row.*inputs).reserve(8);
                    stack_.push_back(Frame::Inputs);
                    return true;
                },
                [&](std::string (*)(const RowAt&)) { // for the file's readers, never read back
                    return value || Skip();
                },
            },
            column.file);
    }

    // The row read, unless it is unlike what this program writes (the text marked wrong).
    void EndRow() {
        ScheduleRow& row = row_.row;
        // Versions 1 and 2 said only whether the check was met.
        bool hasState = true, complete = true;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (!columns_[i].required || row_.has[i]) continue;
            if (std::holds_alternative<CheckState ScheduleRow::*>(columns_[i].file))
                hasState = false;
            else
                complete = false;
        }
        if (row_.bad || !complete || (!hasState && !row_.hasMet) || Kind(row.kind) == nullptr)
            return Wrong(in_.Tell());
        // An earlier version's «met» as today's rule judges it from the row's figures.
        if (!hasState)
            row.checkState = JudgeCheck(*Kind(row.kind), row_.met, row.acceptedMm, row.requiredMm,
                                        row.meetingMm);
        if (root_ == Root::Row) {
            this->row = std::move(row);
        } else if (!wrong) {
            where.push_back({row_.offset, in_.Tell() - row_.offset, row.id});
            rows.push_back(std::move(row));
        }
    }

    std::optional<ScheduleInput> EndInput() {
        if (input_.nested) return std::nullopt;
        const std::optional<std::string> name = TextIn(input_.control);
        if (!name) return std::nullopt;
        const std::optional<Control> named = ControlNamed(*name);
        if (!named || !IsInput(*named)) return std::nullopt;
        std::optional<std::string> captionText =
            input_.caption.type == Scalar::Type::None ? CaptionOf(*named) : TextIn(input_.caption);
        if (!captionText) return std::nullopt;

        std::optional<double> number;
        if (IsChoice(*named)) {
            // A choice's position picks a row of its table; one outside would read past it.
            number = WholeIn(input_.value, 0, double(Choice(*named).rows.size()) - 1);
        } else {
            number = NumberIn(input_.value);
        }
        if (!number) return std::nullopt;
        ScheduleInput input{*named, std::move(*captionText), {}, *number};
        std::optional<std::string> shown =
            input_.text.type == Scalar::Type::None && IsChoice(*named)
                ? std::optional<std::string>(ChoiceText(input))
                : TextIn(input_.text);
        if (!shown) return std::nullopt;
        input.text = std::move(*shown);
        return input;
    }

    std::string_view text_;
    Source& in_;
    Root root_;
    EarlierRows* earlier_;
    const std::span<const ScheduleColumn> columns_ = ScheduleColumns();

    bool faulted_ = false;
    std::size_t lastEnd_ = 0; // where the last value or key read ends
    bool pending_ = false;    // a key read, its value not yet begun
    std::vector<Frame> stack_;
    Want want_ = Want::Skip;
    Scalar* slot_ = nullptr;
    std::size_t column_ = 0;
    int skipOpen_ = 0; // containers open in the value passed over
    After after_ = After::Nothing;
    RowState row_;
    InputState input_;
};

} // namespace

std::string ScheduleJson(const Schedule& schedule, std::vector<RowText>* where,
                         const KnownRows* known) {
    TextOut text(schedule.Size() * 1200 + 128);
    FileWriter out(text);
    out.StartObject();
    out.Key("format");
    out.String(FormatName);
    out.Key("version");
    out.Whole(ScheduleFormatVersion);
    out.Key("nextId");
    out.Whole(std::int64_t(schedule.NextId()));
    out.Key("rows");
    // One row to a line, each a value of its own to the writer.
    out.Raw(rapidjson::kArrayType) += '[';
    FileWriter rowOut(text);
    std::size_t number = 0;
    for (const ScheduleRow& row : schedule.Rows()) {
        text += number++ == 0 ? "\n" : ",\n";
        const std::size_t offset = text.Size();
        const RowText* same = nullptr;
        if (known)
            if (const auto found = known->byId.find(row.id); found != known->byId.end())
                same = &found->second;
        if (same) {
            text += known->text.substr(same->offset, same->length);
        } else {
            rowOut.Reset();
            WriteRow(rowOut, {row, number, ","});
        }
        if (where) where->push_back({offset, text.Size() - offset, row.id});
    }
    text += "\n]";
    out.EndObject();
    text += '\n';
    return text.Text();
}

ParsedSchedule ParseScheduleJson(std::string_view text, EarlierText earlier) {
    using Problem = ParsedSchedule::Problem;
    const auto Failed = [](Problem problem, std::size_t at) {
        ParsedSchedule failed;
        failed.problem = problem;
        failed.problemAt = at;
        return failed;
    };
    const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Not even a JSON object: some other kind of file.
    if (text.size() <= start || text[start] != '{') return Failed(Problem::NotSchedule, 0);

    Source source(text, start);
    EarlierRows rows(earlier);
    ScheduleHandler in(text, source, ScheduleHandler::Root::File, &rows);
    // Rows are some 800 bytes as written: room without moving them as they come.
    in.rows.reserve(std::min<std::size_t>(text.size() / 600, 1 << 16));
    in.where.reserve(in.rows.capacity());
    rapidjson::Reader reader;
    if (reader.Parse<ParseFlags>(source, in).IsError()) {
        in.Broken(reader.GetParseErrorCode(), reader.GetErrorOffset());
        return Failed(in.format.text == FormatName ? Problem::Damaged : Problem::NotSchedule,
                      in.faultAt);
    }
    if (!source.AtEnd())
        return Failed(in.format.text == FormatName ? Problem::Damaged : Problem::NotSchedule,
                      source.Tell());
    if (in.format.type != Scalar::Type::String || in.format.text != FormatName)
        return Failed(Problem::NotSchedule, in.faultAt);
    const std::optional<double> number = WholeIn(in.version, 1, LargestId);
    if (!number) return Failed(Problem::Damaged, in.faultAt);
    if (*number > ScheduleFormatVersion) return Failed(Problem::Newer, in.faultAt);
    const std::optional<double> next = WholeIn(in.nextId, 1, LargestId);
    // A wrong next id is met at the end of the text.
    const bool wrongNext = !Missing(in.nextId) && !next;
    if (in.wrong || wrongNext || !in.hasRows)
        return Failed(Problem::Damaged, in.wrong || !wrongNext ? in.faultAt : text.size());
    return {Problem::None, 0, Schedule(std::move(in.rows), next ? RowId(*next) : 1),
            std::move(in.where)};
}

Schedule RecoverScheduleRows(std::string_view text) {
    std::vector<ScheduleRow> rows;
    rapidjson::Reader reader;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == ','))
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (!line.starts_with('{') || !line.ends_with('}')) continue;
        Source source(line, 0);
        ScheduleHandler in(line, source, ScheduleHandler::Root::Row);
        if (reader.Parse<ParseFlags>(source, in).IsError() || !in.row || in.wrong ||
            !source.AtEnd())
            continue;
        rows.push_back(std::move(*in.row));
    }
    return Schedule(std::move(rows));
}

} // namespace workflow
