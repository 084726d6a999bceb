#include "sdk/fbx/import/take_keys.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace lodsdk::fbx {

namespace {

constexpr int kMaxWeightLetters = 2;

bool Fail(std::string& problem, std::string what) {
    problem = std::move(what);
    return false;
}

// Reads the flat key list value by value: letters are byte values, everything else
// that is a number is a field.
class KeyReader {
public:
    explicit KeyReader(const std::vector<Value>& values) : mValues(values) {}

    bool Done() const { return mAt >= mValues.size(); }
    bool NextIsLetter() const { return !Done() && mValues[mAt].GetType() == Value::Type::Bool; }
    bool NextIsNumber() const { return !Done() && mValues[mAt].IsNumber() && !NextIsLetter(); }
    bool Letter(char& c) {
        if (!NextIsLetter()) return false;
        c = static_cast<char>(mValues[mAt++].ToInt());
        return true;
    }
    bool Number(double& d) {
        if (!NextIsNumber()) return false;
        d = mValues[mAt++].ToDouble();
        return true;
    }
    bool Numbers(double* out, int count) {
        for (int i = 0; i < count; ++i)
            if (!Number(out[i])) return false;
        return true;
    }
    bool Time(std::int64_t& t) {
        if (!NextIsNumber()) return false;
        t = mValues[mAt++].ToInt();
        return true;
    }

private:
    const std::vector<Value>& mValues;
    std::size_t mAt = 0;
};

std::uint32_t WeightPart(double w) { return static_cast<std::uint32_t>(std::round(std::clamp(w, 0.0, 1.0) * 9999.0)); }

struct Key {
    std::int32_t flags = kKeyLinear;
    KeyData data = DefaultKeyData();
};

// Weight letters after the tangent fields: `a` both weights, `r` the right one, `l` the
// next left one, `n` and `c` none.
bool ReadWeights(KeyReader& in, Key& key, std::string& problem) {
    std::uint32_t packed = kDefaultPackedWeights;
    for (int i = 0; i < kMaxWeightLetters && in.NextIsLetter(); ++i) {
        char mode = 0;
        in.Letter(mode);
        double w[2] = {0, 0};
        switch (mode) {
        case 'n':
        case 'c':
            break;
        case 'a':
            if (!in.Numbers(w, 2)) return Fail(problem, "take channel key misses its weights");
            key.flags |= kKeyWeightedRight | kKeyWeightedNextLeft;
            packed = WeightPart(w[0]) | (WeightPart(w[1]) << 16);
            break;
        case 'r':
            if (!in.Number(w[0])) return Fail(problem, "take channel key misses its right weight");
            key.flags |= kKeyWeightedRight;
            packed = (packed & 0xFFFF0000u) | WeightPart(w[0]);
            break;
        case 'l':
            if (!in.Number(w[1])) return Fail(problem, "take channel key misses its next left weight");
            key.flags |= kKeyWeightedNextLeft;
            packed = (packed & 0xFFFFu) | (WeightPart(w[1]) << 16);
            break;
        default:
            return Fail(problem, std::string("take channel key has unknown weight mode '") + mode + "'");
        }
    }
    if ((key.flags & kKeyTangentTcb) == 0) key.data[2] = std::bit_cast<float>(packed);
    return true;
}

// One cubic key after its `U`: tangent letter and fields, then the weight letters.
bool ReadCubic(KeyReader& in, Key& key, std::string& problem) {
    char mode = 0;
    if (!in.Letter(mode)) return Fail(problem, "take channel cubic key has no tangent mode");
    double fields[3] = {0, 0, 0};
    int count = 0;
    key.flags = kKeyCubic;
    switch (mode) {
    case 's': key.flags |= kKeyTangentUser; count = 2; break;
    case 'b': key.flags |= kKeyTangentUser | kKeyTangentBreak; count = 2; break;
    case 'a': key.flags |= kKeyTangentAuto; break;
    case 'p':
    case 'q': key.flags |= kKeyTangentAuto; count = 2; break;
    case 'd': key.flags |= kKeyTangentAuto; count = 1; break;
    case 't': key.flags |= kKeyTangentTcb; count = 3; break;
    default:
        return Fail(problem, std::string("take channel cubic key has unknown tangent mode '") + mode + "'");
    }
    if (!in.Numbers(fields, count)) return Fail(problem, "take channel cubic key misses its tangent fields");
    if (mode == 's' || mode == 'b' || mode == 't') {
        key.data[0] = KeyFloat(fields[0]);
        key.data[1] = KeyFloat(fields[1]);
    }
    if (mode == 't') key.data[2] = KeyFloat(fields[2]);
    return ReadWeights(in, key, problem);
}

bool ReadKey(KeyReader& in, CurveData& out, std::string& problem) {
    std::int64_t time = 0;
    double value = 0;
    char interpolation = 0;
    if (!in.Time(time) || !in.Number(value) || !in.Letter(interpolation))
        return Fail(problem, "take channel key list cannot be read");
    Key key;
    if (interpolation == 'C') {
        char step = 's';
        in.Letter(step);
        key.flags = kKeyConstant | (step == 'n' ? kKeyConstantNext : 0);
    } else if (interpolation == 'U') {
        if (!ReadCubic(in, key, problem)) return false;
    } else if (interpolation != 'L') {
        return Fail(problem, std::string("take channel key has unknown interpolation '") + interpolation + "'");
    }
    out.times.push_back(time);
    out.values.push_back(KeyFloat(value));
    out.flags.push_back(key.flags);
    out.data.push_back(key.data);
    return true;
}

}  // namespace

bool DecodeTakeKeys(const Record& channel, CurveData& out, std::string& problem) {
    out = CurveData();
    if (const Record* d = channel.Find("Default"); d && !d->values.empty())
        out.defaultValue = d->values[0].ToDouble();
    const Record* key = channel.Find("Key");
    if (!key) return true;
    KeyReader in(key->values);
    while (!in.Done()) {
        if (!ReadKey(in, out, problem)) {
            out.times.clear();
            out.values.clear();
            out.flags.clear();
            out.data.clear();
            return false;
        }
    }
    return true;
}

}  // namespace lodsdk::fbx
