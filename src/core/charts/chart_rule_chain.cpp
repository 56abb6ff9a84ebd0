#include "charts/chart_rule_chain.h"

#include "charts/chart_rule_judge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace zam {

namespace {
    using enum TChartRule;

    // How many values before the current one a rule looks at by their zones, and
    // the length of the run on one side it asks for (0: none).
    struct TRuleReach {
        TChartRule rule;
        int history;
        int sideRun;
    };
    constexpr std::array<TRuleReach, 20> kReach { {
        { k1_2s, 0, 0 },
        { k1_3s, 0, 0 },
        { k2_2s, 1, 0 },
        { kR_4s, 1, 0 },
        { k4_1s, 3, 0 },
        { k10x, 0, 10 },
        { k2of3_2s, 2, 0 },
        { k3_1s, 2, 0 },
        { k6x, 0, 6 },
        { k8x, 0, 8 },
        { k9x, 0, 9 },
        { k12x, 0, 12 },
        { kN1, 0, 0 },
        { kN2, 0, 9 },
        { kN5, 2, 0 },
        { kN6, 4, 0 },
        { kWE1, 0, 0 },
        { kWE2, 2, 0 },
        { kWE3, 4, 0 },
        { kWE4, 0, 8 },
    } };

    // The rules that count values in a row within 1 s or beyond 1 s (either side),
    // with the length of the run they ask for. The chain covers them on their own.
    struct TSpreadReach {
        TChartRule rule;
        int run;
        bool within;
    };
    constexpr std::array<TSpreadReach, 2> kSpreadReach { {
        { kN7, 15, true },
        { kN8, 8, false },
    } };

    // The zones of a value as RuleBand numbers them, without the centre line itself
    // (probability 0): -4 .. -1, 1 .. 4.
    constexpr std::array<int, 8> kBands { -4, -3, -2, -1, 1, 2, 3, 4 };

    double Phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

    // Probability of a value N(shift, 1) in a zone.
    double BandProbability(int band, double shift)
    {
        int a = std::abs(band);
        double inner = a - 1;
        double outer = a == 4 ? INFINITY : a;
        if (band > 0)
            return Phi(outer - shift) - Phi(inner - shift);
        return Phi(-inner - shift) - Phi(-outer - shift);
    }

    // A value inside a zone.
    double BandValue(int band) { return band > 0 ? band - 0.5 : band + 0.5; }

    int Sign(int n) { return (n > 0) - (n < 0); }

    // What the rules remember: the run on one side (signed, capped) and the zones
    // of the last values, oldest first; beyond 3 s is kept as beyond 2 s, since
    // only the current value's being beyond 3 s matters. For N7 and N8 the run
    // within 1 s (positive) or beyond 1 s (negative), capped.
    struct TState {
        int run = 0;
        std::vector<int> bands;
        int spread = 0;
        bool operator<(const TState& other) const
        {
            return std::tie(run, bands, spread) < std::tie(other.run, other.bands, other.spread);
        }
    };

    struct TTransition {
        int to;
        double p;
        bool rejected;
    };

    class TChain {
    public:
        explicit TChain(const TRuleChainSpec& spec)
            : spec_(spec)
        {
            for (const auto& r : kReach) {
                if (spec.rules & RuleBit(r.rule)) {
                    history_ = std::max(history_, r.history);
                    runCap_ = std::max(runCap_, r.sideRun - 1);
                }
            }
            for (const auto& r : kSpreadReach) {
                if (spec.rules & RuleBit(r.rule)) {
                    // the other kind of run only has to be told apart from none
                    spreadCap_[0] = std::max(spreadCap_[0], r.within ? r.run - 1 : 1);
                    spreadCap_[1] = std::max(spreadCap_[1], r.within ? 1 : r.run - 1);
                }
            }
            for (int b : kBands)
                p_.push_back(BandProbability(b, spec.shift));
            Build();
        }

        TRuleChainResult Result() const
        {
            TRuleChainResult r;
            r.states = static_cast<int>(states_.size());
            r.averageRunLength = RunLengths()[0];
            r.rejectionPerRun = Stationary();
            return r;
        }

    private:
        // A sequence of values that leaves a fresh judge in the state.
        std::vector<double> Values(const TState& s) const
        {
            std::vector<double> values;
            int n = std::abs(s.run);
            int known = static_cast<int>(s.bands.size());
            if (n > known) {
                values.push_back(BandValue(-Sign(s.run)));
                values.insert(values.end(), static_cast<std::size_t>(n - known), BandValue(Sign(s.run)));
            }
            for (int b : s.bands)
                values.push_back(BandValue(b));
            // N7 and N8 are covered on their own, so a state with a spread run has
            // neither zones nor a run on one side to reproduce
            if (s.spread != 0) {
                int band = s.spread > 0 ? 1 : 2;
                values.push_back(BandValue(3 - band));
                values.insert(values.end(), static_cast<std::size_t>(std::abs(s.spread)), BandValue(band));
            }
            return values;
        }

        bool Rejects(const TState& s, int band) const
        {
            TRuleJudge judge(spec_.rules, spec_.sides);
            for (double x : Values(s))
                judge.Next({ x, 0, 1, 0, false });
            return judge.Next({ BandValue(band), 0, 1, 0, false }) != 0;
        }

        TState After(const TState& s, int band) const
        {
            TState t;
            if (runCap_ > 0) {
                int n = Sign(band) == Sign(s.run) ? std::abs(s.run) + 1 : 1;
                t.run = Sign(band) * std::min(n, runCap_);
            }
            t.bands = s.bands;
            t.bands.push_back(std::clamp(band, -3, 3));
            if (static_cast<int>(t.bands.size()) > history_)
                t.bands.erase(t.bands.begin());
            if (spreadCap_[0] > 0) {
                int kind = std::abs(band) <= 1 ? 1 : -1;
                int n = Sign(s.spread) == kind ? std::abs(s.spread) + 1 : 1;
                t.spread = kind * std::min(n, spreadCap_[kind > 0 ? 0 : 1]);
            }
            return t;
        }

        int Index(const TState& s)
        {
            auto [it, added] = index_.try_emplace(s, static_cast<int>(states_.size()));
            if (added)
                states_.push_back(s);
            return it->second;
        }

        void Build()
        {
            Index(TState {});
            for (std::size_t k = 0; k < states_.size(); ++k) {
                std::vector<TTransition> out;
                for (std::size_t b = 0; b < kBands.size(); ++b) {
                    TState from = states_[k];
                    bool rejected = Rejects(from, kBands[b]);
                    out.push_back({ Index(After(from, kBands[b])), p_[b], rejected });
                }
                moves_.push_back(std::move(out));
            }
        }

        // Expected runs to the first rejection from each state: a = 1 + Q a, Q the
        // transitions that do not reject. The states are taken out from the last one
        // on, each one's way out summed from the transitions that leave it rather
        // than taken as 1 minus the loops (Grassmann, Taksar and Heyman): no
        // difference cancels, so run lengths far beyond 1 / epsilon keep their digits.
        std::vector<double> RunLengths() const
        {
            std::size_t n = states_.size();
            std::vector<std::vector<double>> q(n, std::vector<double>(n, 0.0));
            std::vector<double> out(n, 0.0); // probability of a rejection
            std::vector<double> c(n, 1.0); // runs counted on the way
            for (std::size_t i = 0; i < n; ++i) {
                for (const auto& t : moves_[i]) {
                    if (t.rejected)
                        out[i] += t.p;
                    else
                        q[i][static_cast<std::size_t>(t.to)] += t.p;
                }
            }
            std::vector<double> leave(n, 0.0);
            for (std::size_t k = n; k-- > 0;) {
                leave[k] = out[k];
                for (std::size_t j = 0; j < k; ++j)
                    leave[k] += q[k][j];
                for (std::size_t i = 0; i < k; ++i) {
                    double f = q[i][k] / leave[k];
                    if (f == 0)
                        continue;
                    for (std::size_t j = 0; j < k; ++j)
                        q[i][j] += f * q[k][j];
                    out[i] += f * out[k];
                    c[i] += f * c[k];
                }
            }
            std::vector<double> a(n);
            for (std::size_t k = 0; k < n; ++k) {
                double s = c[k];
                for (std::size_t j = 0; j < k; ++j)
                    s += q[k][j] * a[j];
                a[k] = s / leave[k];
            }
            return a;
        }

        // The state depends on the last values only, as many as the chain remembers:
        // after that many steps from the start its distribution is the stationary one.
        double Stationary() const
        {
            std::vector<double> d(states_.size(), 0.0);
            d[0] = 1;
            int steps = std::max({ history_, runCap_, spreadCap_[0], spreadCap_[1] });
            for (int s = 0; s < steps; ++s) {
                std::vector<double> next(states_.size(), 0.0);
                for (std::size_t i = 0; i < states_.size(); ++i) {
                    for (const auto& t : moves_[i])
                        next[static_cast<std::size_t>(t.to)] += d[i] * t.p;
                }
                d = std::move(next);
            }
            double rejected = 0;
            for (std::size_t i = 0; i < states_.size(); ++i) {
                for (const auto& t : moves_[i]) {
                    if (t.rejected)
                        rejected += d[i] * t.p;
                }
            }
            return rejected;
        }

        const TRuleChainSpec& spec_;
        int history_ = 0;
        int runCap_ = 0;
        std::array<int, 2> spreadCap_ {}; // runs within and beyond 1 s
        std::vector<double> p_;
        std::vector<TState> states_;
        std::map<TState, int> index_;
        std::vector<std::vector<TTransition>> moves_;
    };
}

bool RuleChainCovers(TRuleMask rules)
{
    TRuleMask zones = 0;
    for (const auto& r : kReach)
        zones |= RuleBit(r.rule);
    TRuleMask spread = 0;
    for (const auto& r : kSpreadReach)
        spread |= RuleBit(r.rule);
    return (rules & ~zones) == 0 || (rules & ~spread) == 0;
}

TRuleChainResult ChainRules(const TRuleChainSpec& spec) { return TChain(spec).Result(); }

}
