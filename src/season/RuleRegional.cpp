// Rule g: the integrated-production rules of the parcel's region and year
// (farming types C and I): each substance of the product admitted on the
// crop against the adversity, the treatment caps of the rule rows and of
// the limit tables (substances, groups of substances, adversity, groups of
// adversities, chemical group, type) counted over the season, and the last
// dates of use of the substances.
//
// A row of the rules admits a substance when the substance is one of the
// row's and every substance of the row is in the product: a substance
// listed only with a partner is admitted only together with it. A cap
// counts a treatment when its product holds every substance the cap names.
// Every period of the regional caps counts the season (the calendar year).
#include <QSet>

#include "Common/NumberText.h"
#include "data/TDmVek.h"
#include "season/SeasonRules.h"

namespace {

using Kind = RegionalLimitFact::Kind;

QSet<QString> SubstancesOf(const SeasonContext &context, const Treatment &t) {
  const ProductFact *p = context.facts->product(t.productCode);
  if (!p) return {};
  return QSet<QString>(p->substances.cbegin(), p->substances.cend());
}

QSet<QString> Combination(const QString &pa1, const QString &pa2, const QString &pa3) {
  QSet<QString> set;
  for (const QString &s : {pa1, pa2, pa3})
    if (!s.isEmpty()) set.insert(s);
  return set;
}

bool Contains(const QSet<QString> &product, const QSet<QString> &combination) {
  if (combination.isEmpty()) return false;
  for (const QString &s : combination)
    if (!product.contains(s)) return false;
  return true;
}

QString NamesOf(const SeasonContext &context, const QSet<QString> &codes) {
  QStringList names;
  for (const QString &code : codes) {
    const SubstanceFact *s = context.facts->substance(code);
    names << (s && !s->name.isEmpty() ? s->name : code);
  }
  names.sort(Qt::CaseInsensitive);
  return names.join(QStringLiteral(" + "));
}

QString PeriodWords(int count, const QString &period) {
  const QString text = TDmVek::PeriodText(period);
  return QString::number(count) + (text.isEmpty() ? QString() : QLatin1Char(' ') + text);
}

class RegionalCheck {
 public:
  RegionalCheck(const SeasonContext &context, int index, FindingSink &sink)
      : c_(context), index_(index), sink_(sink), rf_(context.facts->regional) {}

  void run();
  // The caps the treatment falls under, with the treatments counted up to
  // it; empty where the regional rules do not apply.
  QList<RegionalCap> caps();

 private:
  bool applies(bool report);
  QString adversityOf(const Treatment &t) const {
    return t.adversityCode.isEmpty() ? QString() : rf_.adversityOfArchive.value(t.adversityCode);
  }
  // The treatments of the season up to this one that the predicate counts.
  template <typename Predicate>
  int countUpTo(Predicate counts) const {
    int n = 0;
    for (int i = 0; i <= index_; ++i)
      if (c_.inSeason(i) && counts(c_.treatments.at(i))) ++n;
    return n;
  }
  void breach(const QString &message) {
    sink_.add(index_, 'g', FindingLevel::Breach, FindingSource::RegionalRules,
              message + QStringLiteral(" (") + RegionalSourceText(rf_) + QLatin1Char(')'));
  }
  void warning(const QString &message) {
    sink_.add(index_, 'g', FindingLevel::Warning, FindingSource::RegionalRules,
              message + QStringLiteral(" (") + RegionalSourceText(rf_) + QLatin1Char(')'));
  }
  void cap(const QString &what, int count, int max, const QString &period) {
    caps_ << RegionalCap{what, count, max, period};
  }
  void admission();
  void ruleCaps();
  void limitCaps();
  void lastDates();

  const SeasonContext &c_;
  int index_;
  FindingSink &sink_;
  const RegionalFacts &rf_;
  QSet<QString> substances_;
  QString adversity_;  // COD_AVV_COLT of the treatment, empty: none or unknown
  QList<const RegionalRuleFact *> admitting_;
  QList<RegionalCap> caps_;
};

bool RegionalCheck::applies(bool report) {
  const QChar rule('g');
  const FindingSource source = FindingSource::RegionalRules;
  const QString type = c_.parcel.farmingType;
  if (type != QLatin1String("C") && type != QLatin1String("I")) return false;
  const auto missing = [&](const QString &what) {
    if (report) sink_.notChecked(index_, rule, source, what);
    return false;
  };
  if (c_.parcel.regionCode.isEmpty()) return missing(QStringLiteral("regione della particella"));
  if (!rf_.regionFound || rf_.cropCode.isEmpty() || rf_.year == 0)
    return missing(QStringLiteral("disciplinare della regione ") +
                   (rf_.regionName.isEmpty() ? c_.parcel.regionCode : rf_.regionName) +
                   QStringLiteral(" per ") + c_.facts->cropName + QStringLiteral(" nel ") +
                   QString::number(c_.season));
  const Treatment &t = c_.treatments.at(index_);
  const ProductFact *p = c_.facts->product(t.productCode);
  if (!p || !p->found) return missing(QStringLiteral("prodotto non presente nell'archivio"));
  substances_ = SubstancesOf(c_, t);
  if (substances_.isEmpty()) return missing(QStringLiteral("composizione del prodotto"));
  adversity_ = adversityOf(t);
  return true;
}

void RegionalCheck::run() {
  if (!applies(true)) return;
  admission();
  ruleCaps();
  limitCaps();
  for (const RegionalCap &c : std::as_const(caps_))
    if (c.count > c.max)
      breach(QStringLiteral("N. trattamenti ") + c.what + QLatin1Char(' ') +
             QString::number(c.count) + QStringLiteral(" > N max ") + PeriodWords(c.max, c.period));
  lastDates();
}

QList<RegionalCap> RegionalCheck::caps() {
  if (!applies(false)) return {};
  admission();
  ruleCaps();
  limitCaps();
  return caps_;
}

void RegionalCheck::admission() {
  const Treatment &t = c_.treatments.at(index_);
  const bool withAdversity = !t.adversityCode.isEmpty();
  const QString adversityName =
      t.adversityName.isEmpty() ? c_.facts->adversityNames.value(t.adversityCode) : t.adversityName;
  QStringList sorted = substances_.values();
  sorted.sort();
  for (const QString &s : std::as_const(sorted)) {
    bool admitted = false, onlyByDerogation = true;
    for (const RegionalRuleFact &r : rf_.rules) {
      if (withAdversity && r.adversityCode != adversity_) continue;
      const QSet<QString> combination = Combination(r.pa1, r.pa2, r.pa3);
      if (!combination.contains(s) || !Contains(substances_, combination)) continue;
      admitted = true;
      onlyByDerogation = onlyByDerogation && r.derogation;
      if (!admitting_.contains(&r)) admitting_ << &r;
    }
    const QString name = NamesOf(c_, {s});
    const QString target = withAdversity
                               ? QStringLiteral(" contro ") + adversityName + QStringLiteral(" su ")
                               : QStringLiteral(" su ");
    if (!admitted)
      breach(QStringLiteral("Sostanza ") + name + QStringLiteral(" non ammessa") + target +
             rf_.cropName);
    else if (onlyByDerogation)
      warning(QStringLiteral("Sostanza ") + name + QStringLiteral(" ammessa solo in deroga") +
              target + rf_.cropName);
  }
}

void RegionalCheck::ruleCaps() {
  for (const RegionalRuleFact *r : std::as_const(admitting_)) {
    if (r->maxTreatments <= 0) continue;
    const QSet<QString> combination = Combination(r->pa1, r->pa2, r->pa3);
    // Against the row's adversity; a treatment that names none may be
    // against any, so it counts too.
    const int count = countUpTo([&](const Treatment &t) {
      const QString a = adversityOf(t);
      return Contains(SubstancesOf(c_, t), combination) &&
             (t.adversityCode.isEmpty() || a == r->adversityCode);
    });
    cap(QStringLiteral("con ") + NamesOf(c_, combination) + QStringLiteral(" contro ") +
            r->adversityName,
        count, r->maxTreatments, r->period);
  }
}

void RegionalCheck::limitCaps() {
  const auto chemicalGroupsOf = [this](const QSet<QString> &codes) {
    QSet<QString> groups;
    for (const QString &code : codes)
      if (const SubstanceFact *s = c_.facts->substance(code))
        for (const QString &g : s->chemicalGroups) groups.insert(g);
    return groups;
  };
  const auto typesOf = [this](const QSet<QString> &codes) {
    QSet<QString> types;
    for (const QString &code : codes)
      if (const SubstanceFact *s = c_.facts->substance(code))
        for (const QString &g : s->types) types.insert(g);
    return types;
  };
  for (const RegionalLimitFact &l : rf_.limits) {
    if (l.maxTreatments <= 0) continue;
    std::function<bool(const Treatment &)> counts;
    QString what;
    switch (l.kind) {
      case Kind::Substances: {
        const QSet<QString> combination = Combination(l.pa1, l.pa2, l.pa3);
        counts = [=, this](const Treatment &t) {
          return Contains(SubstancesOf(c_, t), combination);
        };
        what = QStringLiteral("con ") + NamesOf(c_, combination);
        break;
      }
      case Kind::SubstanceGroup:
        counts = [&, this](const Treatment &t) {
          return SubstancesOf(c_, t).intersects(l.members);
        };
        what = QStringLiteral("con il gruppo di sostanze ") + l.label;
        break;
      case Kind::Adversity:
      case Kind::AdversityGroup:
        counts = [&, this](const Treatment &t) { return l.members.contains(adversityOf(t)); };
        what = (l.kind == Kind::Adversity ? QStringLiteral("contro ")
                                          : QStringLiteral("contro il gruppo di avversità ")) +
               l.label;
        break;
      case Kind::ChemicalGroup:
        counts = [&](const Treatment &t) {
          return chemicalGroupsOf(SubstancesOf(c_, t)).intersects(l.members);
        };
        what = QStringLiteral("con il gruppo chimico ") + l.label;
        break;
      case Kind::Type:
        counts = [&](const Treatment &t) {
          return typesOf(SubstancesOf(c_, t)).intersects(l.members);
        };
        what = QStringLiteral("con la tipologia ") + l.label;
        break;
    }
    // Only the caps that this treatment itself falls under.
    if (!counts(c_.treatments.at(index_))) continue;
    const int count = countUpTo(counts);
    cap(what, count, l.maxTreatments, l.period);
  }
}

void RegionalCheck::lastDates() {
  const QDate day = c_.dateOf(index_);
  for (const RegionalLastDateFact &l : rf_.lastDates) {
    const QSet<QString> combination = Combination(l.pa1, l.pa2, l.pa3);
    if (!l.lastDate.isValid() || !Contains(substances_, combination)) continue;
    if (day > l.lastDate)
      breach(QStringLiteral("Trattamento del ") + DateText(day) + QStringLiteral(" con ") +
             NamesOf(c_, combination) + QStringLiteral(" oltre l'ultima data d'impiego ") +
             DateText(l.lastDate));
  }
}

}  // namespace

void CheckRegionalRules(const SeasonContext &context, int index, FindingSink &sink) {
  RegionalCheck(context, index, sink).run();
}

QList<RegionalCap> RegionalCapsOf(const SeasonContext &context, int index) {
  FindingSink unused(context);
  return RegionalCheck(context, index, unused).caps();
}
