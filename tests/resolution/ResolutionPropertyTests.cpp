// Inverse relation resolution over a random population of every entity type, against a plain reference pass
// written here from the shared resolution table: every inverse aggregate of every instance, links and order.

#include "ResolutionSupport.h"
#include "support/ResolutionBlocks.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace restest {
namespace {

using Handler = qel_test::ResolutionHandler;
using Block = qel_test::ResolutionBlock;

const QEL_BASE::QelEntityRuntimeType& TypeOf(const std::string& entityName) {
    const auto* type = QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeType(entityName, kSchema);
    if (!type) throw std::logic_error(entityName + " is not registered");
    return *type;
}

// The type itself or one of its subtypes, by the registered supertype list.
bool IsA(const std::string& type, const std::string& target) {
    if (type == target) return true;
    const std::vector<std::string>& supers = TypeOf(type).GetSuperClasses();
    return std::find(supers.begin(), supers.end(), kSchema + "::" + target) != supers.end();
}

using Expected = std::map<std::pair<int, std::string>, std::vector<int>>;  // (number, inverse name) -> links

struct Instance {
    std::string type;
    int number;
};

class RandomPopulation : public PopulationTest {
protected:
    // Instances of every registered type of the schema, created in a shuffled order under scattered numbers,
    // so that neither the type, nor the number, nor the position in the schema gives the creation order.
    void Populate() {
        std::vector<std::string> types;
        for (const auto* type : QEL_BASE::QelRuntimeRegistry::GetInstance()->GetEntityRuntimeTypes())
            if (type->GetSchemaName() == kSchema) types.push_back(type->GetEntityName());
        ASSERT_FALSE(types.empty());

        std::set<std::string> blockTypes;
        for (const Block& block : qel_test::ResolutionBlocks()) blockTypes.insert(block.type);
        std::vector<std::string> order;
        for (const std::string& type : types) {
            const int count = blockTypes.count(type) ? 5 : 2;
            for (int k = 0; k < count; ++k) order.push_back(type);
        }
        std::shuffle(order.begin(), order.end(), m_rng);

        // A third of the numbers up to 3 N stay free and name nothing.
        std::vector<int> numbers(order.size() * 3);
        for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) + 1;
        std::shuffle(numbers.begin(), numbers.end(), m_rng);
        for (std::size_t i = 0; i < order.size(); ++i) {
            Create(order[i], numbers[i]);
            m_instances.push_back({order[i], numbers[i]});
            m_typeOf[numbers[i]] = order[i];
        }
        m_free.assign(numbers.begin() + static_cast<std::ptrdiff_t>(order.size()), numbers.end());
        m_free.push_back(0);
        m_free.push_back(-3);
    }

    // Some inverse aggregates hold a value already, which a pass must keep in front.
    void Preset() {
        for (const Instance& instance : m_instances) {
            if (Pick(4) != 0) continue;
            QelEntity* entity = m_admin.GetEntity(instance.number);
            const std::vector<std::string>& names = TypeOf(instance.type).GetMemberNames();
            for (int i = TypeOf(instance.type).GetNofExplicitMembers(); i < static_cast<int>(names.size()); ++i) {
                const int number = static_cast<int>(Pick(1000)) + 5000;
                entity->GetMember(i)->AddValue(new QelLink(number));
                m_expected[{instance.number, names[i]}].push_back(number);
            }
        }
    }

    // Forward attributes by name: fitting, unfitting and free numbers, repeats in aggregates, and some left not
    // provided or set and then flagged omitted or not provided. The first instance of each type refers to a
    // fitting target through every handler, so that every handler has something to do.
    void SetForwardAttributes() {
        std::map<std::string, std::vector<int>> fitting;  // target type -> numbers of its instances and subtypes'
        for (const Block& block : qel_test::ResolutionBlocks())
            for (const Handler& h : block.handlers)
                if (!fitting.count(h.target))
                    for (const Instance& instance : m_instances)
                        if (IsA(instance.type, h.target)) fitting[h.target].push_back(instance.number);

        std::set<std::string> seen;
        for (const Instance& instance : m_instances) {
            const Block* block = BlockOf(instance.type);
            if (!block) continue;
            const bool first = seen.insert(instance.type).second;
            QelEntity* entity = m_admin.GetEntity(instance.number);
            for (const Handler& h : block->handlers) {
                const std::vector<int>& candidates = fitting[h.target];
                ASSERT_FALSE(candidates.empty()) << h.target;
                QelAttribute* forward = Member(entity, h.forward);
                const unsigned state = first ? 9 : Pick(10);
                if (state == 0) continue;  // never set

                std::vector<int> numbers;
                const unsigned count = first ? 1 : (h.aggregate ? Pick(5) : 1);
                for (unsigned k = 0; k < count; ++k) {
                    if (!numbers.empty() && Pick(4) == 0) {
                        numbers.push_back(numbers[Pick(static_cast<unsigned>(numbers.size()))]);
                        continue;
                    }
                    const unsigned kind = first ? 0 : Pick(8);
                    if (kind < 4) {
                        // Half of these go to a few targets that many blocks refer to, so that link order shows.
                        const auto all = static_cast<unsigned>(candidates.size());
                        numbers.push_back(candidates[Pick(kind < 2 ? std::min(3u, all) : all)]);
                    } else if (kind < 7) {
                        numbers.push_back(m_instances[Pick(static_cast<unsigned>(m_instances.size()))].number);
                    } else {
                        numbers.push_back(m_free[Pick(static_cast<unsigned>(m_free.size()))]);
                    }
                }
                if (h.aggregate) forward->SetNotProvided(false);  // provided even when it stays empty
                SetLinks(forward, numbers);
                if (state == 1) forward->SetOmitted(true);
                if (state == 2) forward->SetNotProvided(true);
            }
        }
    }

    // The pass as the table says: block by block, instances of exactly that type in creation order, handler by
    // handler, reference by reference; a link wherever the referenced instance is of the target type.
    void ReferencePass(std::map<std::pair<std::string, std::string>, int>* contributions) {
        for (const Block& block : qel_test::ResolutionBlocks()) {
            for (const Instance& instance : m_instances) {
                if (instance.type != block.type) continue;
                QelEntity* entity = m_admin.GetEntity(instance.number);
                for (const Handler& h : block.handlers) {
                    QelAttribute* forward = Member(entity, h.forward);
                    if (forward->IsNotProvided() || forward->IsOmitted()) continue;
                    std::vector<int> referenced;
                    if (h.aggregate) {
                        referenced = Links(forward);
                    } else {
                        referenced.push_back(forward->GetQelLink());
                    }
                    for (int n : referenced) {
                        auto type = m_typeOf.find(n);
                        if (type == m_typeOf.end() || !IsA(type->second, h.target)) continue;
                        m_expected[{n, h.inverse}].push_back(instance.number);
                        if (contributions) ++(*contributions)[{block.type, h.forward}];
                    }
                }
            }
        }
    }

    // Compares every inverse aggregate of every instance; reports the first few differences in full.
    void CompareAll(const char* pass) {
        std::set<std::pair<int, std::string>> compared;
        int differences = 0;
        std::size_t links = 0;
        for (const Instance& instance : m_instances) {
            QelEntity* entity = m_admin.GetEntity(instance.number);
            const std::vector<std::string>& names = TypeOf(instance.type).GetMemberNames();
            for (int i = TypeOf(instance.type).GetNofExplicitMembers(); i < static_cast<int>(names.size()); ++i) {
                const std::pair<int, std::string> key{instance.number, names[i]};
                compared.insert(key);
                const std::vector<int> actual = Links(entity->GetMember(i));
                const std::vector<int>& expected = m_expected[key];
                links += actual.size();
                if (actual == expected) continue;
                if (++differences <= 10) {
                    ADD_FAILURE() << pass << ": #" << instance.number << " " << instance.type << "." << names[i]
                                  << " (position " << i << ")\n  expected " << Text(expected) << "\n  actual   "
                                  << Text(actual);
                }
            }
        }
        EXPECT_EQ(0, differences) << pass << ": inverse aggregates that differ (" << links << " links compared)";
        for (const auto& entry : m_expected) {
            if (!entry.second.empty() && !compared.count(entry.first))
                ADD_FAILURE() << "the reference fed #" << entry.first.first << "." << entry.first.second
                              << ", which is no inverse attribute of " << m_typeOf[entry.first.first];
        }
    }

    const Block* BlockOf(const std::string& type) const {
        for (const Block& block : qel_test::ResolutionBlocks())
            if (type == block.type) return &block;
        return nullptr;
    }
    unsigned Pick(unsigned n) { return static_cast<unsigned>(m_rng() % n); }
    static std::string Text(const std::vector<int>& numbers) {
        std::ostringstream out;
        out << "(";
        for (std::size_t i = 0; i < numbers.size(); ++i) out << (i ? "," : "") << "#" << numbers[i];
        out << ")";
        return out.str();
    }

    std::mt19937 m_rng{20240517u};  // fixed: the same population on every run and platform
    std::vector<Instance> m_instances;  // in creation order
    std::map<int, std::string> m_typeOf;
    std::vector<int> m_free;
    Expected m_expected;
};

TEST_F(RandomPopulation, EveryInverseAggregateMatchesTheReference) {
    ASSERT_NO_FATAL_FAILURE(Populate());
    Preset();
    ASSERT_NO_FATAL_FAILURE(SetForwardAttributes());

    std::map<std::pair<std::string, std::string>, int> contributions;
    ReferencePass(&contributions);
    // The population must give every handler of every block a reference that resolves.
    for (const Block& block : qel_test::ResolutionBlocks())
        for (const Handler& h : block.handlers)
            EXPECT_LT(0, (contributions[{block.type, h.forward}])) << block.type << "." << h.forward;

    Resolve();
    CompareAll("first pass");

    ReferencePass(nullptr);
    Resolve();
    CompareAll("second pass");
}

}  // namespace
}  // namespace restest
