#include "design/Sync.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "text/Text.h"

namespace korvane {

namespace {

constexpr int kNone = -1;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  // splitmix64 over the running value: any change of any word spreads.
  std::uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Texts of both files as numbers, so that equal texts are equal numbers.
class TNames {
 public:
  std::uint32_t Of(const std::string& text) {
    return FIds.emplace(text, std::uint32_t(FIds.size())).first->second;
  }

 private:
  std::unordered_map<std::string, std::uint32_t> FIds;
};

struct TPin {
  std::uint32_t Pin;
  int Net;
  bool operator==(const TPin& o) const { return Pin == o.Pin && Net == o.Net; }
};

struct TPart {
  std::uint32_t Type = 0, Value = 0;
  std::vector<TPin> Pins;  // by pin number
  bool Shared = false;     // another part bears its designator
  int Pair = kNone;
};

struct TNet {
  std::vector<std::pair<int, std::uint32_t>> Nodes;  // part (or kNone), pin
  int Map = kNone;                                   // the other file's net
};

struct TSide {
  const TDesign* Design = nullptr;
  std::vector<TPart> Parts;
  std::vector<TNet> Nets;
  std::unordered_map<std::string_view, int> ByName;

  void Read(const TDesign& d, TNames& names) {
    Design = &d;
    Parts.resize(d.Parts.size());
    for (size_t i = 0; i < d.Parts.size(); ++i) {
      const TDesignPart& p = d.Parts[i];
      Parts[i].Type = names.Of(p.OriginalName);
      Parts[i].Value = names.Of(p.Value);
      const auto put = ByName.emplace(p.Refdes, int(i));
      if (!put.second) {
        Parts[i].Shared = true;
        Parts[put.first->second].Shared = true;
      }
    }
    Nets.resize(d.Nets.size());
    std::unordered_set<std::uint64_t> pinned;  // part and pin, once
    for (size_t n = 0; n < d.Nets.size(); ++n)
      for (const TDesignNode& node : d.Nets[n].Nodes) {
        const auto it = ByName.find(node.Refdes);
        const int part = it == ByName.end() ? kNone : it->second;
        const std::uint32_t pin = names.Of(node.Pin);
        Nets[n].Nodes.push_back({part, pin});
        if (part != kNone &&
            pinned.insert(std::uint64_t(part) << 32 | pin).second)
          Parts[size_t(part)].Pins.push_back({pin, int(n)});
      }
    for (TPart& p : Parts)
      std::sort(p.Pins.begin(), p.Pins.end(),
                [](const TPin& x, const TPin& y) { return x.Pin < y.Pin; });
  }
  const std::string& Refdes(int part) const {
    return Design->Parts[size_t(part)].Refdes;
  }
  bool Free(int part) const {
    return Parts[size_t(part)].Pair == kNone && !Parts[size_t(part)].Shared;
  }
};

class TMatcher {
 public:
  TMatcher(const TDesign& a, const TDesign& b) {
    FSide[0].Read(a, FNames);
    FSide[1].Read(b, FNames);
    FGroupOf.assign(FSide[0].Parts.size(), 0);
  }

  TSync Run() {
    AnchorAgreeingNets();
    AnchorNamedNets();
    for (;;) {
      if (ExactRound()) continue;
      if (!ScoreRound()) break;
    }
    return Result();
  }

 private:
  TSide FSide[2];
  TNames FNames;
  size_t FGroups = 0;
  std::vector<size_t> FGroupOf;  // of A's parts

  void Pair(int a, int b, size_t group = 0) {
    FSide[0].Parts[size_t(a)].Pair = b;
    FSide[1].Parts[size_t(b)].Pair = a;
    FGroupOf[size_t(a)] = group;
  }
  void MapNets(int a, int b) {
    if (FSide[0].Nets[size_t(a)].Map != kNone ||
        FSide[1].Nets[size_t(b)].Map != kNone)
      return;
    FSide[0].Nets[size_t(a)].Map = b;
    FSide[1].Nets[size_t(b)].Map = a;
  }
  // Nets of a pair's pins of one number are one net.
  void MapNetsOf(int a, int b) {
    const std::vector<TPin>& pa = FSide[0].Parts[size_t(a)].Pins;
    const std::vector<TPin>& pb = FSide[1].Parts[size_t(b)].Pins;
    for (size_t i = 0, j = 0; i < pa.size() && j < pb.size();) {
      if (pa[i].Pin < pb[j].Pin) {
        ++i;
      } else if (pb[j].Pin < pa[i].Pin) {
        ++j;
      } else {
        MapNets(pa[i].Net, pb[j].Net);
        ++i;
        ++j;
      }
    }
  }
  void PairAll(std::vector<std::pair<int, int>>& pairs,
               const std::vector<size_t>& groups) {
    // In A's order, so that nets are mapped alike whatever found them.
    std::vector<size_t> order(pairs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
      return pairs[x].first < pairs[y].first;
    });
    for (size_t i : order) Pair(pairs[i].first, pairs[i].second, groups[i]);
    for (size_t i : order) MapNetsOf(pairs[i].first, pairs[i].second);
  }

  void AnchorAgreeingNets();
  void AnchorNamedNets();
  std::vector<std::uint64_t> NetLabels(int side) const;
  std::uint64_t Signature(int side, int part,
                          const std::vector<std::uint64_t>& labels) const;
  bool ExactRound();
  void PairGroup(const std::vector<int>& a, const std::vector<int>& b,
                 std::vector<std::pair<int, int>>& pairs,
                 std::vector<size_t>& groups);
  bool Interchangeable(int side, const std::vector<int>& parts) const;
  bool ScoreRound();
  std::vector<int> BestOf(int side) const;
  TSync Result() const;
};

// Nets that hold the same nodes in both files are one net, and the parts on
// them keep their designators: a pairing that renamed them would make the
// net disagree.
void TMatcher::AnchorAgreeingNets() {
  std::unordered_map<std::string, int> inB;
  const TDesign& a = *FSide[0].Design;
  const TDesign& b = *FSide[1].Design;
  for (size_t n = 0; n < b.Nets.size(); ++n)
    if (b.Nets[n].Nodes.size() >= 2) inB.emplace(NetKey(b.Nets[n]), int(n));
  for (size_t n = 0; n < a.Nets.size(); ++n) {
    if (a.Nets[n].Nodes.size() < 2) continue;
    const auto it = inB.find(NetKey(a.Nets[n]));
    if (it == inB.end()) continue;
    MapNets(int(n), it->second);
    for (const auto& node : FSide[0].Nets[n].Nodes) {
      const int pa = node.first;
      if (pa == kNone || !FSide[0].Free(pa)) continue;
      const auto pb = FSide[1].ByName.find(FSide[0].Refdes(pa));
      if (pb == FSide[1].ByName.end() || !FSide[1].Free(pb->second) ||
          FSide[1].Parts[size_t(pb->second)].Type !=
              FSide[0].Parts[size_t(pa)].Type)
        continue;
      Pair(pa, pb->second);
    }
  }
  for (size_t p = 0; p < FSide[0].Parts.size(); ++p)
    if (FSide[0].Parts[p].Pair != kNone)
      MapNetsOf(int(p), FSide[0].Parts[p].Pair);
}

// A name both files give a net names one net, but for P-CAD's own
// numbered names.
void TMatcher::AnchorNamedNets() {
  std::unordered_map<std::string_view, int> inB;
  const TDesign& b = *FSide[1].Design;
  for (size_t n = 0; n < b.Nets.size(); ++n)
    if (!IsAutoNetName(b.Nets[n].Name)) {
      const auto put = inB.emplace(b.Nets[n].Name, int(n));
      if (!put.second) put.first->second = kNone;  // two nets of one name
    }
  const TDesign& a = *FSide[0].Design;
  for (size_t n = 0; n < a.Nets.size(); ++n) {
    const auto it = inB.find(a.Nets[n].Name);
    if (it != inB.end() && it->second != kNone) MapNets(int(n), it->second);
  }
}

// A label for each net of a side, equal for the two files' nets that are
// known to be one, and otherwise made of what the net connects: the types
// and pins of its parts (or the pairs they are in), whatever its name.
std::vector<std::uint64_t> TMatcher::NetLabels(int side) const {
  const TSide& s = FSide[side];
  std::vector<std::uint64_t> labels(s.Nets.size());
  std::vector<std::uint64_t> nodes;
  for (size_t n = 0; n < s.Nets.size(); ++n) {
    const TNet& net = s.Nets[n];
    if (net.Map != kNone) {
      labels[n] = Mix(1, std::uint64_t(side == 0 ? int(n) : net.Map));
      continue;
    }
    nodes.clear();
    for (const auto& node : net.Nodes) {
      if (node.first == kNone) {
        nodes.push_back(Mix(2, node.second));
        continue;
      }
      const TPart& p = s.Parts[size_t(node.first)];
      const std::uint64_t who =
          p.Pair == kNone
              ? Mix(3, p.Type)
              : Mix(4, std::uint64_t(side == 0 ? node.first : p.Pair));
      nodes.push_back(Mix(who, node.second));
    }
    std::sort(nodes.begin(), nodes.end());
    std::uint64_t h = 5;
    for (std::uint64_t v : nodes) h = Mix(h, v);
    labels[n] = h;
  }
  return labels;
}

std::uint64_t TMatcher::Signature(
    int side, int part, const std::vector<std::uint64_t>& labels) const {
  const TPart& p = FSide[side].Parts[size_t(part)];
  std::uint64_t h = Mix(6, p.Type);
  for (const TPin& pin : p.Pins)
    h = Mix(Mix(h, pin.Pin), labels[size_t(pin.Net)]);
  return h;
}

// Pairs the free parts whose type, pins and nets' labels are the same in
// both files, where they are one of a kind in each, or interchangeable.
bool TMatcher::ExactRound() {
  struct TGroup {
    std::vector<int> Of[2];
  };
  std::unordered_map<std::uint64_t, TGroup> groups;
  std::vector<std::uint64_t> order;  // of the signatures, as A meets them
  for (int side = 0; side < 2; ++side) {
    const std::vector<std::uint64_t> labels = NetLabels(side);
    for (size_t p = 0; p < FSide[side].Parts.size(); ++p) {
      if (!FSide[side].Free(int(p))) continue;
      const std::uint64_t sig = Signature(side, int(p), labels);
      TGroup& g = groups[sig];
      if (side == 0 && g.Of[0].empty()) order.push_back(sig);
      g.Of[side].push_back(int(p));
    }
  }
  std::vector<std::pair<int, int>> pairs;
  std::vector<size_t> groupOf;
  for (std::uint64_t sig : order) {
    const TGroup& g = groups[sig];
    if (g.Of[1].empty()) continue;
    if (g.Of[0].size() == 1 && g.Of[1].size() == 1) {
      pairs.push_back({g.Of[0][0], g.Of[1][0]});
      groupOf.push_back(0);
    } else if (Interchangeable(0, g.Of[0]) && Interchangeable(1, g.Of[1])) {
      PairGroup(g.Of[0], g.Of[1], pairs, groupOf);
    }
  }
  PairAll(pairs, groupOf);
  return !pairs.empty();
}

// Whether the parts are on the same nets, pin for pin.
bool TMatcher::Interchangeable(int side, const std::vector<int>& parts) const {
  const std::vector<TPin>& first = FSide[side].Parts[size_t(parts[0])].Pins;
  for (int p : parts)
    if (FSide[side].Parts[size_t(p)].Pins != first) return false;
  return true;
}

// Interchangeable parts of one value are paired designator for designator
// where both files have it, the rest in number order.
void TMatcher::PairGroup(const std::vector<int>& a, const std::vector<int>& b,
                         std::vector<std::pair<int, int>>& pairs,
                         std::vector<size_t>& groups) {
  std::map<std::uint32_t, std::vector<int>> byValue[2];
  for (int p : a) byValue[0][FSide[0].Parts[size_t(p)].Value].push_back(p);
  for (int p : b) byValue[1][FSide[1].Parts[size_t(p)].Value].push_back(p);
  for (auto& [value, inA] : byValue[0]) {
    auto it = byValue[1].find(value);
    if (it == byValue[1].end()) continue;
    std::vector<int>& inB = it->second;
    const size_t group = ++FGroups;
    std::vector<int> restA, restB;
    std::unordered_map<std::string_view, int> bByName;
    for (int p : inB) bByName.emplace(FSide[1].Refdes(p), p);
    std::unordered_set<int> taken;
    for (int p : inA) {
      const auto same = bByName.find(FSide[0].Refdes(p));
      if (same == bByName.end()) {
        restA.push_back(p);
        continue;
      }
      pairs.push_back({p, same->second});
      groups.push_back(group);
      taken.insert(same->second);
    }
    for (int p : inB)
      if (!taken.count(p)) restB.push_back(p);
    auto byNumber = [](const TSide& s) {
      return
          [&s](int x, int y) { return NaturalLess(s.Refdes(x), s.Refdes(y)); };
    };
    std::sort(restA.begin(), restA.end(), byNumber(FSide[0]));
    std::sort(restB.begin(), restB.end(), byNumber(FSide[1]));
    for (size_t i = 0; i < std::min(restA.size(), restB.size()); ++i) {
      pairs.push_back({restA[i], restB[i]});
      groups.push_back(group);
    }
  }
}

// For each free part of a side, the free part of its type in the other file
// that shares more of its known nets than any other, and at least half of
// them; kNone where none does, or two do equally.
std::vector<int> TMatcher::BestOf(int side) const {
  const TSide& s = FSide[side];
  const TSide& o = FSide[1 - side];
  auto canonical = [](int side_, const TNet& net, int n) {
    return side_ == 0 ? n : net.Map;
  };
  // The other side's free parts by type and known net.
  std::unordered_map<std::uint64_t, std::vector<int>> on;
  for (size_t p = 0; p < o.Parts.size(); ++p) {
    if (!o.Free(int(p))) continue;
    std::unordered_set<int> seen;
    for (const TPin& pin : o.Parts[p].Pins) {
      const TNet& net = o.Nets[size_t(pin.Net)];
      if (net.Map == kNone) continue;
      const int c = canonical(1 - side, net, pin.Net);
      if (seen.insert(c).second)
        on[Mix(o.Parts[p].Type, std::uint64_t(c))].push_back(int(p));
    }
  }
  auto knownNets = [&](const TSide& x, int xs, const TPart& p) {
    std::unordered_set<int> nets;
    for (const TPin& pin : p.Pins) {
      const TNet& net = x.Nets[size_t(pin.Net)];
      if (net.Map != kNone) nets.insert(canonical(xs, net, pin.Net));
    }
    return nets;
  };
  std::vector<int> best(s.Parts.size(), kNone);
  for (size_t p = 0; p < s.Parts.size(); ++p) {
    if (!s.Free(int(p))) continue;
    const std::unordered_set<int> nets = knownNets(s, side, s.Parts[p]);
    std::unordered_map<int, size_t> score;
    for (int c : nets) {
      const auto it = on.find(Mix(s.Parts[p].Type, std::uint64_t(c)));
      if (it != on.end())
        for (int q : it->second) ++score[q];
    }
    size_t top = 0, second = 0;
    int who = kNone;
    for (const auto& [q, n] : score) {
      if (n > top) {
        second = top;
        top = n;
        who = q;
      } else {
        second = std::max(second, n);
      }
    }
    if (who == kNone || top == second) continue;
    const size_t theirs = knownNets(o, 1 - side, o.Parts[size_t(who)]).size();
    if (2 * top >= std::max(nets.size(), theirs)) best[p] = who;
  }
  return best;
}

// Parts that differ a little (a pin moved, pins named otherwise) are paired
// with the part of their type that shares most of their known nets, where
// each is the other's choice.
bool TMatcher::ScoreRound() {
  const std::vector<int> forA = BestOf(0), forB = BestOf(1);
  std::vector<std::pair<int, int>> pairs;
  for (size_t a = 0; a < forA.size(); ++a)
    if (forA[a] != kNone && forB[size_t(forA[a])] == int(a))
      pairs.push_back({int(a), forA[a]});
  PairAll(pairs, std::vector<size_t>(pairs.size(), 0));
  return !pairs.empty();
}

TSync TMatcher::Result() const {
  TSync r;
  r.PartsA = FSide[0].Parts.size();
  r.PartsB = FSide[1].Parts.size();
  // Groups renumbered as they come in A's order, counting only those that
  // paired more than one part.
  std::vector<size_t> members(FGroups + 1, 0), number(FGroups + 1, 0);
  for (size_t p = 0; p < FSide[0].Parts.size(); ++p)
    if (FSide[0].Parts[p].Pair != kNone) ++members[FGroupOf[p]];
  size_t groups = 0;
  for (size_t p = 0; p < FSide[0].Parts.size(); ++p) {
    const TPart& part = FSide[0].Parts[p];
    if (part.Pair == kNone) continue;
    size_t g = FGroupOf[p];
    if (g && members[g] > 1) {
      if (!number[g]) number[g] = ++groups;
      g = number[g];
    } else {
      g = 0;
    }
    r.Pairs.push_back({FSide[0].Refdes(int(p)), FSide[1].Refdes(part.Pair), g});
  }
  r.Groups = groups;
  r.Paired = r.Pairs.size();
  for (int side = 0; side < 2; ++side) {
    const TSide& s = FSide[side];
    std::unordered_set<std::uint32_t> typesLeft;
    for (const TPart& q : FSide[1 - side].Parts)
      if (q.Pair == kNone && !q.Shared) typesLeft.insert(q.Type);
    for (size_t p = 0; p < s.Parts.size(); ++p) {
      const TPart& part = s.Parts[p];
      if (part.Pair != kNone) continue;
      const TSyncWhy why = part.Shared ? TSyncWhy::SharedName
                           : typesLeft.count(part.Type)
                               ? TSyncWhy::NotConfident
                               : TSyncWhy::NoCounterpart;
      (side == 0 ? r.LeftA : r.LeftB).push_back({s.Refdes(int(p)), why});
    }
  }
  return r;
}

}  // namespace

TSync Sync(const TDesign& a, const TDesign& b) { return TMatcher(a, b).Run(); }

namespace {

// A designator of `near`'s prefix (the bytes before its first digit) that
// no part of either file bears: one above the highest number of that
// prefix.
std::string FreeDesignator(const std::string& near,
                           const std::unordered_set<std::string>& used) {
  const std::string prefix = near.substr(0, near.find_first_of("0123456789"));
  unsigned long long top = 0;
  for (const std::string& u : used) {
    if (u.size() <= prefix.size() || u.compare(0, prefix.size(), prefix))
      continue;
    unsigned long long n = 0;
    size_t i = prefix.size();
    for (; i < u.size() && u[i] >= '0' && u[i] <= '9' && n < 1000000000; ++i)
      n = n * 10 + unsigned(u[i] - '0');
    if (i > prefix.size()) top = std::max(top, n);
  }
  for (unsigned long long n = top + 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!used.count(name)) return name;
  }
}

}  // namespace

std::vector<TReplPair> SyncList(TSync& sync, bool renameA) {
  auto from = [renameA](const TSyncPair& p) -> const std::string& {
    return renameA ? p.A : p.B;
  };
  auto to = [renameA](const TSyncPair& p) -> const std::string& {
    return renameA ? p.B : p.A;
  };
  std::unordered_set<std::string> used;
  for (const TSyncPair& p : sync.Pairs) used.insert(p.A), used.insert(p.B);
  for (const TSyncLeft& l : sync.LeftA) used.insert(l.Refdes);
  for (const TSyncLeft& l : sync.LeftB) used.insert(l.Refdes);
  std::unordered_set<std::string> moved;  // designators moved aside
  for (;;) {
    std::unordered_set<std::string> targets;
    for (const TSyncPair& p : sync.Pairs)
      if (from(p) != to(p)) targets.insert(to(p));
    // A designator two parts bear can't be moved: a list renames both.
    std::unordered_set<std::string> stuck;
    for (const TSyncLeft& l : renameA ? sync.LeftA : sync.LeftB) {
      if (!targets.count(l.Refdes) || moved.count(l.Refdes)) continue;
      if (l.Why == TSyncWhy::SharedName) {
        stuck.insert(l.Refdes);
        continue;
      }
      std::string aside = FreeDesignator(l.Refdes, used);
      used.insert(aside);
      moved.insert(l.Refdes);
      sync.MovedAside.push_back({l.Refdes, std::move(aside)});
    }
    if (stuck.empty()) break;
    std::vector<TSyncPair> kept;
    for (TSyncPair& p : sync.Pairs) {
      if (from(p) != to(p) && stuck.count(to(p))) {
        sync.LeftA.push_back({p.A, TSyncWhy::NameTaken});
        sync.LeftB.push_back({p.B, TSyncWhy::NameTaken});
      } else {
        kept.push_back(std::move(p));
      }
    }
    sync.Pairs = std::move(kept);
  }
  std::vector<TReplPair> list = sync.MovedAside;
  for (const TSyncPair& p : sync.Pairs)
    if (from(p) != to(p)) list.push_back({from(p), to(p)});
  std::sort(list.begin(), list.end(),
            [](const TReplPair& x, const TReplPair& y) {
              return NaturalLess(x.Old, y.Old);
            });
  return list;
}

}  // namespace korvane
