/*
 * Compares two designs by the nodes their nets join, not by net names. Each design is indexed into
 * a TSide that borrows the design's strings, so both designs must outlive the comparison. Nets
 * with equal keys are marked as agreeing on both sides first; the remaining nets are then matched
 * up by shared nodes, a step that reads the marks of both sides. Part and net differences come
 * last, since they rely on the marks and the counterparts.
 */
#include "design/Agreement.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "text/Text.h"

namespace korvane {

namespace {

struct TSide {
  const TDesign& Design;
  std::vector<std::string> Keys;  // of each net
  // Views into the strings of Keys, so Keys must be filled before this map and left alone
  // afterwards; a copied TSide would still look into the source's keys.
  std::unordered_map<std::string_view, size_t> ByKey;
  std::vector<bool> Agrees;  // of each net
  // Each node with its net and where it first stands, by designator and
  // pin: one sorted table, as fast to build as to search on large designs.
  struct TNodeAt {
    std::string_view Refdes, Pin;
    size_t Net, Order;
    bool operator<(const TNodeAt& o) const {
      return Refdes != o.Refdes ? Refdes < o.Refdes : Pin < o.Pin;
    }
  };
  std::vector<TNodeAt> Nodes;
  std::unordered_map<std::string_view, const TDesignPart*> Parts;
  std::vector<size_t> Counterpart;  // of each net that differs, or npos

  explicit TSide(const TDesign& d) : Design(d) {
    Keys.reserve(d.Nets.size());
    for (size_t i = 0; i < d.Nets.size(); ++i) {
      Keys.push_back(NetKey(d.Nets[i]));
      for (const TDesignNode& n : d.Nets[i].Nodes)
        Nodes.push_back({n.Refdes, n.Pin, i, Nodes.size()});
    }
    // A node in two nets (a broken file) counts in the first.
    std::stable_sort(Nodes.begin(), Nodes.end());
    // The stable sort leaves equal nodes in file order and unique keeps the first of each run, so
    // the entry that stays has the lowest net index.
    Nodes.erase(std::unique(Nodes.begin(), Nodes.end(),
                            [](const TNodeAt& x, const TNodeAt& y) {
                              return !(x < y) && !(y < x);
                            }),
                Nodes.end());
    for (size_t i = 0; i < Keys.size(); ++i) ByKey.emplace(Keys[i], i);
    for (const TDesignPart& p : d.Parts) Parts.emplace(p.Refdes, &p);
    Counterpart.assign(d.Nets.size(), npos);
  }
  void Match(const TSide& other) {
    Agrees.resize(Keys.size());
    // Two nets with the same nodes both agree with a single such net in the other file, so the two
    // sides' counts can differ.
    for (size_t i = 0; i < Keys.size(); ++i)
      Agrees[i] = other.ByKey.count(Keys[i]) != 0;
  }
  size_t Agreeing() const {
    return size_t(std::count(Agrees.begin(), Agrees.end(), true));
  }
  // The net of a node, if any.
  const size_t* Net(std::string_view refdes, std::string_view pin) const {
    const TNodeAt key{refdes, pin, 0, 0};
    const auto it = std::lower_bound(Nodes.begin(), Nodes.end(), key);
    if (it == Nodes.end() || key < *it) return nullptr;
    return &it->Net;
  }
  // The nodes of a designator, in the order they first stand.
  std::vector<const TNodeAt*> NodesOf(std::string_view refdes) const {
    const auto from = std::lower_bound(
        Nodes.begin(), Nodes.end(), refdes,
        [](const TNodeAt& n, std::string_view r) { return n.Refdes < r; });
    std::vector<const TNodeAt*> out;
    for (auto it = from; it != Nodes.end() && it->Refdes == refdes; ++it)
      out.push_back(&*it);
    // The table runs in text order, where pin 10 comes before pin 2; Order brings back the file's
    // sequence.
    std::sort(out.begin(), out.end(), [](const TNodeAt* x, const TNodeAt* y) {
      return x->Order < y->Order;
    });
    return out;
  }
  // For each net that differs, the other file's differing net it shares
  // most nodes with (the first of those), or npos.
  std::vector<size_t> Closest(const TSide& other) const {
    std::vector<size_t> best(Keys.size(), npos);
    for (size_t i = 0; i < Keys.size(); ++i) {
      if (Agrees[i]) continue;
      // An ordered map, so that the strict comparison below settles a tie by the lower net index:
      // with 3 nodes shared with net 2 and 3 with net 5, net 2 is chosen.
      std::map<size_t, size_t> shared;
      for (const TDesignNode& n : Design.Nets[i].Nodes)
        if (const size_t* o = other.Net(n.Refdes, n.Pin))
          if (!other.Agrees[*o]) ++shared[*o];
      size_t most = 0;
      for (const auto& [net, count] : shared)
        if (count > most) {
          most = count;
          best[i] = net;
        }
    }
    return best;
  }
};

// Nets that differ correspond when each is the other's closest.
void Correspond(TSide& a, TSide& b) {
  const std::vector<size_t> ab = a.Closest(b), ba = b.Closest(a);
  // If A's net 0 picks B's net 4 but that one picks A's net 1, net 0 stays without a counterpart.
  // The npos test has to come first, as the value then indexes ba.
  for (size_t i = 0; i < ab.size(); ++i)
    if (ab[i] != npos && ba[ab[i]] == i) {
      a.Counterpart[i] = ab[i];
      b.Counterpart[ab[i]] = i;
    }
}

// Keeps the order of the net and lists a repeated node once. With no other net, every node counts
// as missing.
std::vector<TDesignNode> NodesNotIn(const TDesignNet& net,
                                    const TDesignNet* other) {
  std::set<TDesignNode> there;
  if (other) there.insert(other->Nodes.begin(), other->Nodes.end());
  std::vector<TDesignNode> out;
  std::set<TDesignNode> seen;
  for (const TDesignNode& n : net.Nodes)
    if (!there.count(n) && seen.insert(n).second) out.push_back(n);
  return out;
}

std::vector<TNetDifference> NetDifferences(const TSide& a, const TSide& b) {
  std::vector<TNetDifference> out;
  for (size_t i = 0; i < a.Keys.size(); ++i) {
    if (a.Agrees[i]) continue;
    TNetDifference d;
    d.InA = true;
    d.NameA = a.Design.Nets[i].Name;
    const size_t j = a.Counterpart[i];
    const TDesignNet* other = j == npos ? nullptr : &b.Design.Nets[j];
    if (other) {
      d.InB = true;
      d.NameB = other->Name;
      d.OnlyInB = NodesNotIn(*other, &a.Design.Nets[i]);
    }
    d.OnlyInA = NodesNotIn(a.Design.Nets[i], other);
    out.push_back(std::move(d));
  }
  // B's differing nets that have a counterpart were reported with it in the loop above, so just
  // the unmatched ones are left.
  for (size_t j = 0; j < b.Keys.size(); ++j)
    if (!b.Agrees[j] && b.Counterpart[j] == npos) {
      TNetDifference d;
      d.InB = true;
      d.NameB = b.Design.Nets[j].Name;
      d.OnlyInB = NodesNotIn(b.Design.Nets[j], nullptr);
      out.push_back(std::move(d));
    }
  return out;
}

// With pins 1 and 2 in A and 2 and 3 in B this gives 1, 2, 3. The views point into the designs'
// strings.
std::vector<std::string_view> PinsOfBoth(const TSide& a, const TSide& b,
                                         const std::string& refdes) {
  std::vector<std::string_view> pins;
  std::unordered_set<std::string_view> seen;
  for (const TSide* s : {&a, &b})
    for (const auto* n : s->NodesOf(refdes))
      if (seen.insert(n->Pin).second) pins.push_back(n->Pin);
  return pins;
}

TPartDifference PartDifference(const TSide& a, const TSide& b,
                               const TDesignPart& pa, const TDesignPart& pb) {
  TPartDifference d;
  d.Refdes = pa.Refdes;
  if (pa.OriginalName != pb.OriginalName) {
    d.TypeA = pa.OriginalName;
    d.TypeB = pb.OriginalName;
  }
  for (const std::string_view pin : PinsOfBoth(a, b, pa.Refdes)) {
    const size_t* na = a.Net(pa.Refdes, pin);
    const size_t* nb = b.Net(pa.Refdes, pin);
    // Net indexes are each file's own, so the keys are compared, or B's index with the
    // counterpart's. An npos counterpart never equals a real index, so an unmatched net is
    // reported.
    if (na && nb && (a.Keys[*na] == b.Keys[*nb] || a.Counterpart[*na] == *nb))
      continue;
    TPinDifference pd;
    pd.Pin = std::string(pin);
    pd.InA = na != nullptr;
    pd.InB = nb != nullptr;
    if (na) pd.NetA = a.Design.Nets[*na].Name;
    if (nb) pd.NetB = b.Design.Nets[*nb].Name;
    d.Pins.push_back(std::move(pd));
  }
  return d;
}

}  // namespace

TComparison Compare(const TDesign& a, const TDesign& b) {
  TSide sa(a), sb(b);
  sa.Match(sb);
  sb.Match(sa);
  Correspond(sa, sb);
  TComparison c;
  c.NetsA = a.Nets.size();
  c.NetsB = b.Nets.size();
  c.AgreeingA = sa.Agreeing();
  c.AgreeingB = sb.Agreeing();
  std::unordered_set<std::string_view> seen;
  for (const TDesignPart& p : a.Parts) {
    // A designator that several parts bear is judged once, by its first part in either file, since
    // Parts keeps the first too.
    if (!seen.insert(p.Refdes).second) continue;
    const auto other = sb.Parts.find(p.Refdes);
    if (other == sb.Parts.end()) {
      c.OnlyInA.push_back(p.Refdes);
      continue;
    }
    TPartDifference d = PartDifference(sa, sb, p, *other->second);
    // Both types stay empty unless they differ, so this drops a part with nothing to report.
    if (!d.Pins.empty() || d.TypeA != d.TypeB) c.Differ.push_back(std::move(d));
  }
  seen.clear();
  for (const TDesignPart& p : b.Parts)
    if (seen.insert(p.Refdes).second && !sa.Parts.count(p.Refdes))
      c.OnlyInB.push_back(p.Refdes);
  c.Nets = NetDifferences(sa, sb);
  return c;
}

}  // namespace korvane
