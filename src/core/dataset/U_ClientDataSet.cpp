/*
 * Holds a table of rows in memory with a cursor, editing, filter, sort order and a master-detail
 * range. Cells live in numbered slots; naturais_ lists the slots in insertion order and visao_
 * lists those that pass the filter and range, sorted, whenever one of these is in force. The
 * cursor is a position in whichever list is current. Edit writes to a buffer and an insertion to a
 * slot not yet listed, both reached through registro_, until Post or Cancel. The data sources in
 * fontes_ are told before and after each change of rows, so the order of notices and state changes
 * matters.
 */
#include "U_ClientDataSet.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

#include "U_DataSource.h"
#include "U_VorstalException.h"

namespace {

// Methods that return a cell by reference give this one where there is no cell, so the reference
// stays good after they return.
const QVariant kNulo;

// Tells Notificar which pending flag to raise while the controls are disabled; it has no effect on
// a notice sent at once.
enum TipoNotificacao { ntDados, ntRolagem, ntEstado };

// Texts are ordered the Portuguese way, whatever the machine's locale.
const QCollator& Colador() {
    static const QCollator colador(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return colador;
}

// Points into the variant itself and so avoids copying the text in loops over many rows. The
// pointer is good only while that variant lives unchanged; a variant of another type, or a null
// one, gives a null pointer.
const QString* TextoDe(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<QString>()
               ? static_cast<const QString*>(v.constData())
               : nullptr;
}

// Order of two stored values of one field; a null comes first.
int Comparar(const QVariant& a, const QVariant& b) {
    // A stored null is an invalid QVariant. Two nulls are equal here, which keeps them in
    // insertion order among themselves after a sort.
    const bool na = !a.isValid();
    const bool nb = !b.isValid();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const int t = a.typeId();
    if (t != b.typeId())
        return QVariant::compare(a, b) == QPartialOrdering::Less ? -1 : (a == b ? 0 : 1);
    auto ordem = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (t) {
        case QMetaType::QString:
            return Colador().compare(*static_cast<const QString*>(a.constData()),
                                     *static_cast<const QString*>(b.constData()));
        case QMetaType::LongLong:
            return ordem(a.toLongLong(), b.toLongLong());
        case QMetaType::Double:
            return ordem(a.toDouble(), b.toDouble());
        case QMetaType::Bool:
            return ordem(a.toBool(), b.toBool());
        case QMetaType::QDate:
            return ordem(a.toDate(), b.toDate());
        case QMetaType::QDateTime:
            // Sorts by the same wall time that Iguais matches by, so date-times that tie in the
            // sort are also equal for a range or a Locate.
            return ordem(DataHoraParede(a.toDateTime()), DataHoraParede(b.toDateTime()));
        case QMetaType::QByteArray:
            return ordem(a.toByteArray(), b.toByteArray());
        default:
            if (t == qMetaTypeId<Currency>())
                return ordem(a.value<Currency>(), b.value<Currency>());
            return a == b ? 0 : 1;
    }
}

// The equality used by the master range, by the test for a changed master key and by Locate for
// values that are not both texts. A null equals only another null, so a null master key selects
// the detail rows whose link field is null.
bool Iguais(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (a.typeId() == b.typeId() && a.typeId() == qMetaTypeId<Currency>())
        return a.value<Currency>() == b.value<Currency>();
    // A date-time matches by the wall time it shows, as the field keeps it.
    if (a.typeId() == b.typeId() && a.typeId() == QMetaType::QDateTime)
        return DataHoraParede(a.toDateTime()) == DataHoraParede(b.toDateTime());
    return a == b;
}

// A located cell against its key: texts may ignore case and match by their beginning.
bool Corresponde(const QVariant& celula, const QVariant& chave, TLocateOptions opcoes) {
    const QString* c = TextoDe(celula);
    const QString* k = TextoDe(chave);
    // With loPartialKey and loCaseInsensitive the key "jo" finds "JOANA". An empty key text with
    // loPartialKey matches the first text cell, but not a null cell, which goes to Iguais.
    if (c && k) {
        const Qt::CaseSensitivity cs =
            (opcoes & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (opcoes & loPartialKey)
            return c->startsWith(*k, cs);
        if (cs == Qt::CaseSensitive)
            return *c == *k;
        // Texts of different length are refused before the slower comparison without case.
        return c->size() == k->size() && c->compare(*k, cs) == 0;
    }
    return Iguais(celula, chave);
}

// Blank pieces are dropped and the others trimmed: "COD; ;NOME " gives COD and NOME. A stray
// semicolon therefore does not become a field without a name.
QStringList SepararNomes(const QString& lista) {
    QStringList r;
    for (const QString& p : lista.split(u';')) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

// Marked as not returning, so callers can use it as a check and carry on below with the condition
// guaranteed, as FieldByName does with its pointer.
[[noreturn]] void Erro(const QString& msg) {
    throw EVorstalError(msg);
}

// Names are compared as QString::compare without case does: code point by code point, each
// through its simple case folding. The hash is one of the folded code points (in 16-bit pieces,
// four to a word), so equal names hash alike; runs of four plain ASCII pieces are folded
// together, as the same four pieces one by one would be.
std::size_t HashSemCaixa(QStringView nome) noexcept {
    constexpr quint64 kPrimo = 1099511628211ULL;
    std::size_t h = 1469598103934665603ULL;
    quint64 palavra = 0;
    int pecas = 0;
    // Puts each 16-bit piece above the previous one and mixes the word in when it has four: 'a'
    // then 'b' give 0x00620061. Both paths of the loop must build their words this way, or equal
    // names could get different hashes.
    const auto acrescentar = [&](char16_t c) {
        palavra |= quint64(c) << (16 * pecas);
        if (++pecas == 4) {
            h = (h ^ palavra) * kPrimo;
            palavra = 0;
            pecas = 0;
        }
    };
    const char16_t* u = nome.utf16();
    const qsizetype n = nome.size();
    for (qsizetype i = 0; i < n;) {
        // The fast path starts only on a word boundary. Taken with one to three pieces pending, it
        // would group the letters differently from the slow path, and a name would hash
        // differently from its equal in another case.
        if (pecas == 0 && i + 4 <= n) {
            const quint64 w = quint64(u[i]) | quint64(u[i + 1]) << 16 | quint64(u[i + 2]) << 32 |
                              quint64(u[i + 3]) << 48;
            // The mask finds any piece of 0x80 or more; one is enough to send the next character
            // through the slow path.
            if ((w & 0xFF80FF80FF80FF80ULL) == 0) {
                // Per piece: bit 7 set from 'A' up, and from past 'Z' up; the capitals get 32.
                constexpr quint64 kUm = 0x0001000100010001ULL;
                // With 'A' (65) the sum is 65 + 63 = 128, which sets bit 7; below, 'Z' (90) gives
                // 90 + 37 = 127, still clear, and the next code gives 128. Bit 7 in the first sum
                // and not in the second marks a capital. No sum passes 190, so nothing carries
                // into the neighbouring piece.
                const quint64 deA = w + kUm * (0x80 - u'A');
                const quint64 posZ = w + kUm * (0x80 - u'Z' - 1);
                const quint64 maiusculas = deA & ~posZ & (kUm * 0x80);
                // Bit 7 moved down two places is 32, and capitals have that bit clear, so the "or"
                // turns 'A' (65) into 'a' (97) and leaves other codes as they are.
                h = (h ^ (w | (maiusculas >> 2))) * kPrimo;
                i += 4;
                continue;
            }
        }
        char32_t c = u[i];
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += 32;
            ++i;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            // A surrogate pair is joined before folding, because its halves have no case by
            // themselves. A half without its partner goes through the last branch as a code of its
            // own.
            c = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(c), u[i + 1]));
            i += 2;
        } else {
            c = QChar::toCaseFolded(c);
            ++i;
        }
        if (QChar::requiresSurrogates(c)) {
            acrescentar(QChar::highSurrogate(c));
            acrescentar(QChar::lowSurrogate(c));
        } else {
            acrescentar(char16_t(c));
        }
    }
    // One to three pieces may be left over when the length is not a multiple of four; without
    // this, names differing only at their end would share a hash.
    if (pecas > 0)
        h = (h ^ palavra) * kPrimo;
    return h;
}

// Must agree with HashSemCaixa: names equal here need equal hashes, or the index of names would
// miss them and CreateDataSet would not compare them as duplicates.
bool IguaisSemCaixa(QStringView a, QStringView b) noexcept {
    // Plain ASCII is compared here; from the first other code on, as QString::compare does.
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // One code outside ASCII is enough to stop, since it may still equal an ASCII letter once
        // folded, as the Kelvin sign equals "k".
        if (x >= 0x80 || y >= 0x80)
            break;
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    // Also settles the length: for "COD" and "codigo" the loop ends at 3, and the empty rest is
    // compared with "igo", which is not equal.
    return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The detail's link to its master's data source.
class TClientDataSet::TLinkMestre : public TDataLink {
  public:
    explicit TLinkMestre(TClientDataSet* detalhe) : detalhe_(detalhe) {}
    // A master that opens or closes forces a rebuild even if the range comes out the same. The
    // other events pass false, so MestreMudou does nothing while the key values stay as they were.
    void ActiveChanged() override { detalhe_->MestreMudou(true); }
    void DataSetChanged() override { detalhe_->MestreMudou(false); }
    void RowInserted() override { detalhe_->MestreMudou(false); }
    void RowRemoved() override { detalhe_->MestreMudou(false); }
    void RowMoved() override { detalhe_->MestreMudou(false); }
    void RecordChanged(TField*) override { detalhe_->MestreMudou(false); }
    void DataSetScrolled() override { detalhe_->MestreMudou(false); }
    void EditingChanged() override { detalhe_->MestreMudou(false); }

  private:
    TClientDataSet* detalhe_;
};

// ---------------------------------------------------------------- life

TClientDataSet::TClientDataSet(QObject* parent) : QObject(parent) {}

// The master link goes first, so no event of the master reaches a dataset being destroyed. The
// sources are walked in a copy, as one that deregisters during its call would change the list. The
// rows are cleared by hand because the blocks free raw memory without running the cells'
// destructors.
TClientDataSet::~TClientDataSet() {
    linkMestre_.reset();
    const std::vector<TDataSource*> fontes = fontes_;
    for (TDataSource* f : fontes)
        f->DataSetDestruido();
    LimparLinhas();
}

// ---------------------------------------------------------------- structure

quint64 TClientDataSet::NovaEstrutura() {
    // One counter for the process, safe across threads and starting at 1. Two datasets cannot get
    // the same number, so a number noted earlier and still equal means the same dataset with the
    // same fields.
    static std::atomic<quint64> ultima{0};
    return ++ultima;
}

TField* TClientDataSet::FindField(const QString& nome) const {
    // A few fields are searched as they stand, the name as defined first; a wider row (a
    // business object's, asked for its columns row after row) through the index of its names
    // by their hash without case: among the fields of the name's hash, the first of the name as
    // defined, then the first of the name without case.
    constexpr std::size_t kCamposSemIndice = 16;
    if (campos_.size() <= kCamposSemIndice) {
        for (const TField& c : campos_)
            if (c.FieldName() == nome)
                return Fields(c.Index());
        for (const TField& c : campos_)
            if (c.FieldName().compare(nome, Qt::CaseInsensitive) == 0)
                return Fields(c.Index());
        return nullptr;
    }
    // Built at the first look-up that needs it; empty means not built. Whatever replaces campos_
    // has to clear it, because it stores positions in that list.
    if (indiceNomes_.empty())
        IndexarNomes();
    const std::size_t h = HashSemCaixa(nome);
    // The pairs are sorted by hash and then by position. The -1 is below any position, so the
    // search lands on the first field with this hash, and the walks below meet the fields in their
    // order in the dataset.
    const auto inicio =
        std::lower_bound(indiceNomes_.cbegin(), indiceNomes_.cend(), std::make_pair(h, -1));
    auto fim = inicio;
    while (fim != indiceNomes_.cend() && fim->first == h)
        ++fim;
    for (auto it = inicio; it != fim; ++it)
        if (campos_[std::size_t(it->second)].FieldName() == nome)
            return Fields(it->second);
    for (auto it = inicio; it != fim; ++it)
        if (IguaisSemCaixa(campos_[std::size_t(it->second)].FieldName(), nome))
            return Fields(it->second);
    return nullptr;
}

void TClientDataSet::IndexarNomes() const {
    indiceNomes_.clear();
    indiceNomes_.reserve(campos_.size());
    for (std::size_t i = 0; i < campos_.size(); ++i)
        indiceNomes_.emplace_back(HashSemCaixa(campos_[i].FieldName()), int(i));
    std::sort(indiceNomes_.begin(), indiceNomes_.end());
}

// For fields that must exist: it raises where FindField returns null, so its result needs no
// check.
TField* TClientDataSet::FieldByName(const QString& nome) const {
    TField* c = FindField(nome);
    if (!c)
        Erro(QStringLiteral("Campo '%1' não encontrado").arg(nome));
    return c;
}

void TClientDataSet::ClearFields() {
    if (Active())
        Erro(QStringLiteral("Operação não permitida com o DataSet aberto"));
    campos_.clear();
    indiceNomes_.clear();
    estrutura_ = NovaEstrutura();
}

void TClientDataSet::CreateDataSet() {
    if (fieldDefs_.Count() == 0)
        Erro(QStringLiteral("DataSet sem definição de campos"));
    // Names compared without case, as FindField does (a business object's control dataset is
    // built for every row an import stores): the names sorted by their hash without case, so
    // only names of equal hash are compared, and no folded copy of any name is made. A name
    // equal to an earlier one is the duplicate.
    const int n = fieldDefs_.Count();
    std::vector<std::pair<std::size_t, int>> hashes;
    hashes.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        hashes.emplace_back(HashSemCaixa(fieldDefs_[i].Name), i);
    std::sort(hashes.begin(), hashes.end());
    std::vector<bool> duplicado(std::size_t(n), false);
    for (std::size_t i = 0; i < hashes.size();) {
        std::size_t fim = i + 1;
        while (fim < hashes.size() && hashes[fim].first == hashes[i].first)
            ++fim;
        // Within a group the positions rise, so the later name is the one marked. With COD, NOME,
        // cod, positions 0 and 2 share a hash and position 2 is reported as the duplicate.
        for (std::size_t a = i + 1; a < fim; ++a)
            for (std::size_t b = i; b < a; ++b)
                if (IguaisSemCaixa(fieldDefs_[hashes[a].second].Name,
                                   fieldDefs_[hashes[b].second].Name)) {
                    duplicado[std::size_t(hashes[a].second)] = true;
                    break;
                }
        i = fim;
    }
    // Runs in the order of the definitions, so the first faulty one is reported whatever the order
    // of the hashes.
    for (int i = 0; i < n; ++i) {
        const TFieldDef& d = fieldDefs_[i];
        // True for an empty name as well, so a name of no characters is refused along with one of
        // spaces.
        if (std::all_of(d.Name.cbegin(), d.Name.cend(), [](QChar c) { return c.isSpace(); }))
            Erro(QStringLiteral("Campo sem nome na posição %1").arg(i + 1));
        if (d.DataType == ftUnknown)
            Erro(QStringLiteral("Tipo do campo '%1' não informado").arg(d.Name));
        if (duplicado[std::size_t(i)])
            Erro(QStringLiteral("Campo '%1' duplicado").arg(d.Name));
    }
    // Comes after all the checks: a definition that is refused leaves an open dataset with its
    // rows as they were.
    Close();
    std::vector<TField> campos;
    campos.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        campos.emplace_back(this, i, fieldDefs_[i]);
    // Has to come before the index is stored, because it clears indiceNomes_. The definitions are
    // passed as a copy, so fieldDefs_ is not moved into itself.
    TrocarEstrutura(fieldDefs_, std::move(campos));
    // The names' hashes sorted above are the look-up's index.
    indiceNomes_ = std::move(hashes);
    estado_ = dsBrowse;
    AplicarConfiguracaoVisao();
    NotificarAtivo();
}

void TClientDataSet::Open() {
    if (!Active())
        CreateDataSet();
}

void TClientDataSet::Close() {
    if (!Active())
        return;
    // An edit or insertion in progress is dropped without Post. The pointer registro_ is cleared
    // before the buffer and rows it may point to go away. The definitions stay, so Open can build
    // the dataset again, and so do the index names, the filter and the master link.
    estado_ = dsInactive;
    modificado_ = false;
    slotEdicao_ = -1;
    posInsercao_ = -1;
    slotInsercao_ = -1;
    registro_ = nullptr;
    buffer_.clear();
    // Runs while n_ still holds the width of the rows, since that is how many cells it destroys in
    // each slot.
    LimparLinhas();
    campos_.clear();
    indiceNomes_.clear();
    estrutura_ = NovaEstrutura();
    n_ = 0;
    faixaAtiva_ = false;
    chaveMestre_.clear();
    camposDetalhe_.clear();
    camposIndice_.clear();
    NotificarAtivo();
}

void TClientDataSet::SetActive(bool v) {
    if (v)
        Open();
    else
        Close();
}

void TClientDataSet::TrocarEstrutura(TFieldDefs defs, std::vector<TField> campos) {
    LimparLinhas();  // with the old width
    fieldDefs_ = std::move(defs);
    campos_ = std::move(campos);
    indiceNomes_.clear();
    estrutura_ = NovaEstrutura();
    // The fields may come from another dataset, by a hand-over or a copy, and would otherwise
    // still refer to it.
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        campos_[i].dataSet_ = this;
        campos_[i].indice_ = int(i);
    }
    n_ = int(campos_.size());
    // Blocks of about 64 KB: large enough to be few, small enough to come from the heap.
    deslocBloco_ = 4;
    // Doubles the rows per block, from 16 up to 4096, while the doubled block fits in 64 KB. With
    // 10 fields and variants of 32 bytes a row takes 320 bytes: 128 rows take 40,960 bytes, 256
    // would take 81,920, so the shift ends at 7. Very wide rows still get 16 per block.
    while (deslocBloco_ < 12 &&
           (std::size_t(2) << deslocBloco_) * std::size_t(std::max(n_, 1)) * sizeof(QVariant) <=
               64 * 1024)
        ++deslocBloco_;
}

// ---------------------------------------------------------------- storage

void TClientDataSet::TLiberaBloco::operator()(QVariant* p) const noexcept {
    ::operator delete(static_cast<void*>(p));
}

// Gives a slot with n_ live cells, null or filled from fonte by copy or move, without linking it
// into any list. The caller adds it to naturais_, or gives it back through LiberarSlot.
int TClientDataSet::NovoSlot(QVariant* fonte, bool mover) {
    // Generation 0 marks a free slot, so it is skipped when the counter wraps around.
    if (proximaGeracao_ == 0)
        proximaGeracao_ = 1;
    const quint32 g = proximaGeracao_++;
    if (!livres_.empty()) {
        const int s = livres_.back();
        QVariant* c = Celulas(s);
        if (fonte)  // a freed slot's cells are already null
            for (int i = 0; i < n_; ++i)
                c[i] = mover ? std::move(fonte[i]) : fonte[i];
        livres_.pop_back();
        geracao_[std::size_t(s)] = g;
        return s;
    }
    const std::size_t slot = geracao_.size();
    // Slots are numbered in a row across the blocks: with a shift of 7, slot 128 is the first that
    // needs a second block. Existing blocks do not move when one is added, so pointers to cells
    // such as registro_ stay good.
    if ((slot >> deslocBloco_) >= blocos_.size()) {
        const std::size_t celulas = (std::size_t(1) << deslocBloco_) * std::size_t(n_);
        blocos_.emplace_back(static_cast<QVariant*>(::operator new(celulas * sizeof(QVariant))));
    }
    geracao_.push_back(g);
    // The slot's cells are built in place, once.
    QVariant* c = Celulas(int(slot));
    int feitas = 0;
    try {
        for (; feitas < n_; ++feitas) {
            if (!fonte)
                new (c + feitas) QVariant();
            else if (mover)
                new (c + feitas) QVariant(std::move(fonte[feitas]));
            else
                new (c + feitas) QVariant(fonte[feitas]);
        }
    } catch (...) {
        // Only the cells already built are destroyed, and the slot's number is withdrawn.
        // LimparLinhas relies on this: every slot listed in geracao_ has all its n_ cells built.
        for (int i = 0; i < feitas; ++i)
            c[i].~QVariant();
        geracao_.pop_back();
        throw;
    }
    return int(slot);
}

// The cells are set to null, not destroyed, so that the slot can be reused and LimparLinhas can
// treat free and used slots alike. Generation 0 makes bookmarks to the old row invalid at once.
void TClientDataSet::LiberarSlot(int slot) {
    QVariant* c = Celulas(slot);
    for (int i = 0; i < n_; ++i)
        c[i] = QVariant();
    geracao_[std::size_t(slot)] = 0;
    livres_.push_back(slot);
}

bool TClientDataSet::SlotVivo(int slot) const {
    return slot >= 0 && std::size_t(slot) < geracao_.size() && geracao_[std::size_t(slot)] != 0;
}

// Searches from the start, so its cost grows with the rows. It gives -1 for a row hidden by the
// filter or range, and for one being inserted, which is in neither list yet.
int TClientDataSet::PosicaoNaVisao(int slot) const {
    const std::vector<int>& v = visaoPropria_ ? visao_ : naturais_;
    const auto it = std::find(v.begin(), v.end(), slot);
    return it == v.end() ? -1 : int(it - v.begin());
}

void TClientDataSet::LimparLinhas() {
    // Free slots are included, since their cells are still live objects. The generation counter is
    // not reset, so a bookmark taken before does not match a new row that gets the same slot
    // number.
    for (std::size_t s = 0; s < geracao_.size(); ++s) {
        QVariant* c = Celulas(int(s));
        for (int i = 0; i < n_; ++i)
            c[i].~QVariant();
    }
    blocos_.clear();
    geracao_.clear();
    livres_.clear();
    naturais_.clear();
    visao_.clear();
    visaoPropria_ = false;
    pos_ = -1;
    bof_ = eof_ = true;
}

// ---------------------------------------------------------------- values

const QVariant& TClientDataSet::ValorCampo(int coluna) const {
    if (coluna < 0 || coluna >= n_)
        return kNulo;
    // The row under test comes before the record being edited, so a filter that reads fields sees
    // the row it is asked about and not the cursor's.
    if (slotAvaliado_ >= 0)
        return Celulas(slotAvaliado_)[coluna];
    if (registro_)
        return registro_[coluna];
    if (estado_ == dsBrowse && pos_ >= 0)
        return Celulas(SlotNaVisao(pos_))[coluna];
    return kNulo;
}

const QVariant& TClientDataSet::ValorAntigoCampo(int coluna) const {
    if (coluna < 0 || coluna >= n_ || estado_ == dsInsert)
        return kNulo;
    // During an edit the slot still holds the values from before it, because the changes go to
    // buffer_. Outside an edit the old value is the current one, and an insertion has none.
    if (estado_ == dsEdit && slotAvaliado_ < 0 && slotEdicao_ >= 0)
        return Celulas(slotEdicao_)[coluna];
    return ValorCampo(coluna);
}

void TClientDataSet::ErroForaDeEdicao() {
    Erro(QStringLiteral("DataSet não está em modo de edição ou inclusão"));
}

void TClientDataSet::ErroSomenteLeitura(const TField* campo) {
    Erro(QStringLiteral("Campo '%1' não pode ser modificado").arg(campo->DisplayLabel()));
}

// ---------------------------------------------------------------- view

bool TClientDataSet::PassaFiltro(int slot) {
    if (!filtered_ || !onFilterRecord_)
        return true;
    // Puts the previous row back even when the filter raises; otherwise later reads of the fields
    // would stay on the row tested.
    struct Guarda {
        int& ref;
        int antigo;
        ~Guarda() { ref = antigo; }
    } guarda{slotAvaliado_, slotAvaliado_};
    slotAvaliado_ = slot;
    return onFilterRecord_(*this);
}

// The two lists run in parallel, one key value for each detail field. CalcularFaixa turns the
// range on only when it has filled a value for all of them. Without a range, all rows pass.
bool TClientDataSet::PassaFaixa(int slot) const {
    if (!faixaAtiva_)
        return true;
    const QVariant* c = Celulas(slot);
    for (std::size_t i = 0; i < camposDetalhe_.size(); ++i)
        if (!Iguais(c[camposDetalhe_[i]], chaveMestre_[i]))
            return false;
    return true;
}

// When none of the three applies, visao_ stays empty and naturais_ is used directly, so a plain
// dataset does not keep its order twice.
bool TClientDataSet::UsaVisaoPropria() const {
    return (filtered_ && onFilterRecord_) || faixaAtiva_ || !camposIndice_.empty();
}

// The first index field that differs decides. Rows equal in all of them are not less than one
// another in either direction, as the sort requires. Descending order turns round the whole
// comparison, so nulls then come last.
bool TClientDataSet::MenorQue(int a, int b) const {
    const QVariant* ca = Celulas(a);
    const QVariant* cb = Celulas(b);
    for (int col : camposIndice_) {
        const int c = Comparar(ca[col], cb[col]);
        if (c != 0)
            return indexDescendente_ ? c > 0 : c < 0;
    }
    return false;
}

// Needs visao_ sorted and without the slot in question. Among equal keys the row goes last:
// placing 20 into 10, 20, 20, 30 gives position 3.
int TClientDataSet::PosicaoOrdenada(int slot) const {
    const auto it = std::upper_bound(visao_.begin(), visao_.end(), slot,
                                     [this](int a, int b) { return MenorQue(a, b); });
    return int(it - visao_.begin());
}

void TClientDataSet::ReconstruirVisao(int slotPreferido) {
    visaoPropria_ = UsaVisaoPropria();
    visao_.clear();
    if (visaoPropria_) {
        visao_.reserve(naturais_.size());
        for (int s : naturais_)
            if (PassaFaixa(s) && PassaFiltro(s))
                visao_.push_back(s);
        // The flag saves one sort when the caller has declared the rows to be in order, and is
        // lowered as it is read, so the next rebuild sorts again. The stable sort keeps insertion
        // order among equal keys.
        if (!camposIndice_.empty() && !std::exchange(ordemAplicada_, false))
            std::stable_sort(visao_.begin(), visao_.end(),
                             [this](int a, int b) { return MenorQue(a, b); });
    }
    const int n = ContagemVisao();
    // The cursor stays on the preferred row if it is still visible, and otherwise goes to the
    // first row with bof_ set, as First would leave it.
    const int p = slotPreferido >= 0 ? PosicaoNaVisao(slotPreferido) : -1;
    if (n == 0) {
        pos_ = -1;
        bof_ = eof_ = true;
    } else if (p >= 0) {
        pos_ = p;
        bof_ = eof_ = false;
    } else {
        pos_ = 0;
        bof_ = true;
        eof_ = false;
    }
}

std::vector<int> TClientDataSet::ResolverCampos(const QString& lista) const {
    std::vector<int> r;
    for (const QString& nome : SepararNomes(lista))
        r.push_back(FieldByName(nome)->Index());
    return r;
}

std::vector<int> TClientDataSet::CamposDetalhe() const {
    const QStringList mestres = SepararNomes(masterFields_);
    std::vector<int> r;
    if (mestres.isEmpty())
        return r;
    // Index and master fields are paired by position, not by name: with index COD_PAI;SEQ and
    // master field COD, the detail field is COD_PAI. The other index fields only sort the rows
    // within the range.
    if (camposIndice_.size() >= std::size_t(mestres.size()))
        return std::vector<int>(camposIndice_.begin(), camposIndice_.begin() + mestres.size());
    // Without an index the detail fields are those named like the master's.
    for (const QString& nome : mestres) {
        const TField* f = FindField(nome);
        // One master field without a match gives up the whole pairing; the empty list makes
        // CalcularFaixa leave the range off.
        if (!f)
            return {};
        r.push_back(f->Index());
    }
    return r;
}

// Works out the master range (without rebuilding the view).
static void CalcularFaixa(TClientDataSet* d, TDataLink* link, const QString& masterFields,
                          const std::vector<int>& det, bool& ativa, std::vector<QVariant>& chave) {
    // The range starts as off, and each early return leaves it so, which makes the detail show all
    // its rows.
    ativa = false;
    chave.clear();
    if (!link || !link->Active())
        return;
    const QStringList nomes = SepararNomes(masterFields);
    if (nomes.isEmpty() || det.size() != std::size_t(nomes.size()))
        return;
    TClientDataSet* m = link->DataSet();
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const TField* fm = m->FindField(nomes[i]);
        if (!fm) {
            chave.clear();
            return;
        }
        QVariant v = fm->Value();
        try {
            // The key is put in the detail field's type, so that Iguais compares like with like
            // when the two fields differ in type.
            v = d->Fields(det[std::size_t(i)])->Converter(v);
        } catch (const EVorstalException&) {
            // a master value that the detail field cannot hold matches no row
        }
        chave.push_back(v);
    }
    ativa = true;
}

// On opening, a hand-over or a copy: the index (names the new structure lacks are left out),
// the master range and the view.
void TClientDataSet::AplicarConfiguracaoVisao() {
    camposIndice_.clear();
    for (const QString& nome : SepararNomes(indexFieldNames_))
        if (const TField* f = FindField(nome))
            camposIndice_.push_back(f->Index());
    // The order counts: the detail fields are taken from the index resolved above, and the range
    // needs the detail fields.
    camposDetalhe_ = CamposDetalhe();
    CalcularFaixa(this, linkMestre_.get(), masterFields_, camposDetalhe_, faixaAtiva_,
                  chaveMestre_);
    const int atual = (estado_ == dsBrowse && pos_ >= 0) ? SlotNaVisao(pos_) : -1;
    ReconstruirVisao(atual);
}

void TClientDataSet::MestreMudou(bool forcar) {
    if (!Active())
        return;
    // Worked out in local variables to be compared with the range in force. If nothing differs the
    // method returns, so typing in other fields of the master neither moves the detail's cursor
    // nor ends its edit.
    const std::vector<int> det = CamposDetalhe();
    bool ativa = false;
    std::vector<QVariant> chave;
    CalcularFaixa(this, linkMestre_.get(), masterFields_, det, ativa, chave);
    if (!forcar && ativa == faixaAtiva_ && det == camposDetalhe_ &&
        std::equal(chave.begin(), chave.end(), chaveMestre_.begin(), chaveMestre_.end(), Iguais))
        return;
    // A pending detail row is posted or cancelled while the old range is still in force, so it is
    // judged against the master row it was typed under.
    CheckBrowseMode();
    NotificarAntesMudancaGeral();
    faixaAtiva_ = ativa;
    chaveMestre_ = std::move(chave);
    camposDetalhe_ = det;
    ReconstruirVisao(-1);
    NotificarMudancaGeral();
    NotificarRolagem();
}

void TClientDataSet::SetIndexFieldNames(const QString& v) {
    SetIndexFieldNames(v, false);
}

void TClientDataSet::SetIndexFieldNames(const QString& v, bool Descendente) {
    // While closed the order is only noted, with no check of the names; opening applies it and
    // leaves out the names it does not find.
    if (!Active()) {
        indexFieldNames_ = v;
        indexDescendente_ = Descendente;
        return;
    }
    CheckBrowseMode();
    // Resolved before anything is changed, so an unknown name raises with the previous order still
    // in place.
    const std::vector<int> indice = ResolverCampos(v);
    const int atual = pos_ >= 0 ? SlotNaVisao(pos_) : -1;
    NotificarAntesMudancaGeral();
    indexFieldNames_ = v;
    indexDescendente_ = Descendente;
    camposIndice_ = indice;
    camposDetalhe_ = CamposDetalhe();
    CalcularFaixa(this, linkMestre_.get(), masterFields_, camposDetalhe_, faixaAtiva_,
                  chaveMestre_);
    ReconstruirVisao(atual);
    NotificarMudancaGeral();
    NotificarRolagem();
}

void TClientDataSet::SetIndexFieldNamesAplicado(const QString& v) {
    // The rows must already be in ascending order of these fields, as nothing here checks it;
    // later insertions search the view as a sorted list. On a closed dataset the flag stays down,
    // and opening sorts as usual.
    ordemAplicada_ = Active();
    SetIndexFieldNames(v);
    ordemAplicada_ = false;
}

void TClientDataSet::SetFiltered(bool v) {
    if (filtered_ == v)
        return;
    if (Active())
        CheckBrowseMode();
    // Changed only after the pending row is settled, so that its Post is judged by the setting it
    // was typed under. Without a filter function the switch is noted and the view stays as it is.
    filtered_ = v;
    if (!Active() || !onFilterRecord_)
        return;
    NotificarAntesMudancaGeral();
    ReconstruirVisao(-1);
    NotificarMudancaGeral();
    NotificarRolagem();
}

void TClientDataSet::SetOnFilterRecord(TFilterRecordEvent f) {
    if (Active() && filtered_)
        CheckBrowseMode();
    // Also replaced after the pending row is settled, for the old function is the one that decides
    // about it. With an empty function, PassaFiltro lets all rows pass.
    onFilterRecord_ = std::move(f);
    if (!Active() || !filtered_)
        return;
    NotificarAntesMudancaGeral();
    ReconstruirVisao(-1);
    NotificarMudancaGeral();
    NotificarRolagem();
}

TDataSource* TClientDataSet::MasterSource() const {
    return linkMestre_ ? linkMestre_->DataSource() : nullptr;
}

void TClientDataSet::SetMasterSource(TDataSource* fonte) {
    if (fonte && fonte->DataSet() == this)
        Erro(QStringLiteral("Um DataSet não pode ser mestre de si mesmo"));
    // Created with the first master source and kept, so passing null later detaches the source
    // without destroying the link.
    if (!linkMestre_)
        linkMestre_ = std::make_unique<TLinkMestre>(this);
    linkMestre_->SetDataSource(fonte);
}

void TClientDataSet::SetMasterFields(const QString& v) {
    masterFields_ = v;
    // Does nothing while the dataset is closed; opening reads the master fields again.
    MestreMudou(true);
}

// ---------------------------------------------------------------- cursor

void TClientDataSet::VerificarAtivo() const {
    if (!Active())
        Erro(QStringLiteral("Operação não permitida com o DataSet fechado"));
}

void TClientDataSet::VerificarModificavel() const {
    if (readOnly_)
        Erro(QStringLiteral("Não é possível modificar um DataSet somente leitura"));
}

void TClientDataSet::RolouPara(int pos) {
    const int antes = pos_;
    pos_ = pos;
    // Silent when the position number is unchanged, so callers that may leave another row under
    // the same number notify by themselves, as Delete does.
    if (antes != pos_)
        NotificarRolagem();
}

void TClientDataSet::PosicionarEm(int pos) {
    // Clears both marks even when going to the first or last row: they tell of an attempt to pass
    // an end, or of First and Last, and not of where the cursor is.
    bof_ = eof_ = false;
    RolouPara(pos);
}

void TClientDataSet::First() {
    VerificarAtivo();
    CheckBrowseMode();
    const int n = ContagemVisao();
    bof_ = true;
    // Only an empty dataset starts at its end, so a loop of First, test of Eof and Next runs its
    // body once for a single row.
    eof_ = n == 0;
    RolouPara(n == 0 ? -1 : 0);
}

void TClientDataSet::Last() {
    VerificarAtivo();
    CheckBrowseMode();
    const int n = ContagemVisao();
    eof_ = true;
    bof_ = n == 0;
    RolouPara(n - 1);
}

void TClientDataSet::Next() {
    VerificarAtivo();
    CheckBrowseMode();
    const int n = ContagemVisao();
    if (n == 0) {
        bof_ = eof_ = true;
        return;
    }
    // The cursor stays on the last row and only the mark changes. With three rows, the third Next
    // after First is the one that ends a loop.
    if (pos_ >= n - 1) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    RolouPara(pos_ + 1);
}

void TClientDataSet::Prior() {
    VerificarAtivo();
    CheckBrowseMode();
    const int n = ContagemVisao();
    if (n == 0) {
        bof_ = eof_ = true;
        return;
    }
    // The mirror of Next: the cursor stays on the first row and bof_ is set.
    if (pos_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = eof_ = false;
    RolouPara(pos_ - 1);
}

int TClientDataSet::RecNo() const {
    if (!Active())
        return -1;
    // Counted from 1. During an insertion it is the place the new row holds in the display, though
    // RecordCount does not count that row yet.
    if (estado_ == dsInsert)
        return posInsercao_ + 1;
    return pos_ < 0 ? -1 : pos_ + 1;
}

void TClientDataSet::SetRecNo(int n) {
    VerificarAtivo();
    CheckBrowseMode();
    const int total = ContagemVisao();
    if (total == 0)
        return;
    // Numbers out of range go to the nearest end: with 5 rows, 0 goes to the first and 99 to the
    // fifth.
    PosicionarEm(std::clamp(n, 1, total) - 1);
}

int TClientDataSet::RecordCount() const {
    return Active() ? ContagemVisao() : 0;
}

bool TClientDataSet::IsEmpty() const {
    // A row being inserted counts as content here, although RecordCount still gives 0.
    return RecordCount() == 0 && estado_ != dsInsert;
}

TBookmark TClientDataSet::GetBookmark() const {
    // A row not yet posted has no bookmark; 0 stands for none, and BookmarkValid refuses it.
    if ((estado_ != dsBrowse && estado_ != dsEdit) || pos_ < 0)
        return 0;
    const int s = SlotNaVisao(pos_);
    // The generation goes in the upper 32 bits and the slot in the lower: slot 5 of generation 3
    // gives 12884901893. A slot reused by another row has a new generation, so the old bookmark
    // fails.
    return (qint64(geracao_[std::size_t(s)]) << 32) | qint64(s);
}

bool TClientDataSet::BookmarkValid(TBookmark b) const {
    if (!Active() || b <= 0)
        return false;
    const int s = int(b & 0xffffffff);
    const quint32 g = quint32(quint64(b) >> 32);
    return SlotVivo(s) && geracao_[std::size_t(s)] == g;
}

void TClientDataSet::GotoBookmark(TBookmark b) {
    VerificarAtivo();
    CheckBrowseMode();
    // A valid bookmark may still belong to a row hidden by the filter or range, and that raises as
    // well. Settling the pending edit comes first, because it can change what is visible.
    const int p = BookmarkValid(b) ? PosicaoNaVisao(int(b & 0xffffffff)) : -1;
    if (p < 0)
        Erro(QStringLiteral("Registro não encontrado"));
    PosicionarEm(p);
}

bool TClientDataSet::Locate(const QString& campos, const QVariant& valores, TLocateOptions opcoes) {
    VerificarAtivo();
    CheckBrowseMode();
    const std::vector<int> cols = ResolverCampos(campos);
    if (cols.empty())
        Erro(QStringLiteral("Nenhum campo informado para a pesquisa"));
    QVariantList lista;
    // One field takes a plain value or a list of one; several fields take a list with one value
    // for each, in the same order.
    if (cols.size() == 1 && valores.metaType() != QMetaType::fromType<QVariantList>())
        lista << valores;
    else
        lista = valores.toList();
    if (std::size_t(lista.size()) != cols.size())
        Erro(QStringLiteral("Número de valores diferente do número de campos da pesquisa"));
    std::vector<QVariant> chaves;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const TField* f = Fields(cols[i]);
        QVariant k = lista[qsizetype(i)];
        // A text key stays a text for a text field, so partial keys are not cut or nulled.
        if (!(TextoDe(k) && (f->DataType() == ftString || f->DataType() == ftMemo)))
            k = f->Converter(k);
        chaves.push_back(k);
    }
    // Only visible rows are searched, in the order shown, and the first match wins. When none
    // matches, the cursor stays where it was after the pending edit was settled.
    const int n = ContagemVisao();
    const std::vector<int>& v = visaoPropria_ ? visao_ : naturais_;
    // The same search without the inner loop over the fields, for the case of a single field.
    if (cols.size() == 1) {
        const int col = cols[0];
        const QVariant& chave = chaves[0];
        for (int i = 0; i < n; ++i)
            if (Corresponde(Celulas(v[std::size_t(i)])[col], chave, opcoes)) {
                PosicionarEm(i);
                return true;
            }
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const QVariant* c = Celulas(v[std::size_t(i)]);
        bool ok = true;
        for (std::size_t j = 0; j < cols.size() && ok; ++j)
            ok = Corresponde(c[cols[j]], chaves[j], opcoes);
        if (ok) {
            PosicionarEm(i);
            return true;
        }
    }
    return false;
}

void TClientDataSet::EmptyDataSet() {
    VerificarAtivo();
    // The pending row is cancelled and not posted, so missing required fields cannot stop the
    // emptying.
    if (estado_ != dsBrowse)
        Cancel();
    NotificarAntesMudancaGeral();
    LimparLinhas();
    ReconstruirVisao(-1);
    NotificarMudancaGeral();
    NotificarRolagem();
}

// ---------------------------------------------------------------- editing

void TClientDataSet::CheckBrowseMode() {
    if (estado_ == dsEdit || estado_ == dsInsert) {
        // A changed row is posted and an untouched one dropped, so leaving an empty new row adds
        // nothing. Post may raise, and then the movement or change that called this does not
        // happen.
        if (modificado_)
            Post();
        else
            Cancel();
    }
}

void TClientDataSet::Append() {
    VerificarAtivo();
    VerificarModificavel();
    CheckBrowseMode();
    IniciarInsercao(true);
}

// For bulk loading: the row joins naturais_ with null cells and the caller fills the n_ cells
// directly, with no checks or notices. The view and the cursor do not know of it until
// ConcluirCarga.
QVariant* TClientDataSet::NovaLinhaCarga() {
    const int slot = NovoSlot(nullptr, false);
    naturais_.push_back(slot);
    return Celulas(slot);
}

QVariant* TClientDataSet::CelulasCarga(int linha) {
    // Gives null outside browse state, because a row under edit shows its buffer and an insertion
    // shifts the row numbers.
    if (estado_ != dsBrowse || linha < 0 || linha >= ContagemVisao())
        return nullptr;
    return Celulas(SlotNaVisao(linha));
}

void TClientDataSet::ConcluirCarga() {
    NotificarAntesMudancaGeral();
    // Applies filter, range and order once for all the rows loaded, and places the cursor on the
    // first.
    ReconstruirVisao(-1);
    NotificarMudancaGeral();
    NotificarRolagem();
}

void TClientDataSet::Insert() {
    VerificarAtivo();
    VerificarModificavel();
    CheckBrowseMode();
    IniciarInsercao(false);
}

void TClientDataSet::IniciarInsercao(bool anexar) {
    const int n = ContagemVisao();
    // Append, or an insertion with no current row, goes after the last visible row; Insert takes
    // the current row's place. That row's slot is kept below, since its place in naturais_ may
    // differ from its place in the view.
    const int pos = (anexar || pos_ < 0) ? n : pos_;
    slotReferenciaInsercao_ = (anexar || pos_ < 0) ? -1 : SlotNaVisao(pos_);
    // Where the cursor returns if the insertion is cancelled, or if the posted row does not pass
    // the filter or range.
    posAntesInsercao_ = pos_;
    // The new row is written straight into a slot of its own; Post only links it in.
    slotInsercao_ = NovoSlot(nullptr, false);
    registro_ = Celulas(slotInsercao_);
    // The new row gets the master's key in its link fields; without this it would leave the range
    // on Post.
    if (faixaAtiva_)
        for (std::size_t i = 0; i < camposDetalhe_.size(); ++i)
            registro_[camposDetalhe_[i]] = chaveMestre_[i];
    // Sent before the state changes, because LinhasVisao counts the new row as soon as the state
    // is dsInsert, and the sources must still see the old count here.
    Notificar([pos](TDataSource* f) { f->NotificarAntesInserirLinha(pos); }, ntDados);
    estado_ = dsInsert;
    posInsercao_ = pos;
    modificado_ = false;
    bof_ = eof_ = false;
    Notificar([](TDataSource* f) { f->NotificarLinhaInserida(); }, ntDados);
    NotificarEstado();
    NotificarRolagem();
}

void TClientDataSet::Edit() {
    VerificarAtivo();
    if (estado_ == dsEdit || estado_ == dsInsert)
        return;
    VerificarModificavel();
    // With no row to edit, an insertion is started instead, so the caller can go on to fill in the
    // fields.
    if (ContagemVisao() == 0) {
        IniciarInsercao(true);
        return;
    }
    slotEdicao_ = SlotNaVisao(pos_);
    const QVariant* c = Celulas(slotEdicao_);
    // The work is done on this copy and the slot keeps the original, which ValorAntigoCampo reads
    // and Cancel falls back on. The buffer must not be resized while registro_ points into it.
    buffer_.assign(c, c + n_);
    registro_ = buffer_.data();
    estado_ = dsEdit;
    modificado_ = false;
    NotificarEstado();
}

void TClientDataSet::Post() {
    if (estado_ != dsEdit && estado_ != dsInsert)
        return;
    // Checked before anything changes, so a missing value raises with the record still open for
    // the user to complete.
    for (const TField& f : campos_)
        if (f.Required() && !registro_[f.Index()].isValid())
            Erro(QStringLiteral("Campo '%1' deve ser informado").arg(f.DisplayLabel()));

    if (estado_ == dsInsert) {
        const int slot = slotInsercao_;
        int final = -1;
        // Finds where the row will stand: its present place without a view of its own, the sorted
        // place with an index, or -1 when it is filtered out or outside the range. The filter runs
        // before any change, so if it raises the insertion is still open.
        if (!visaoPropria_)
            final = posInsercao_;
        else if (PassaFaixa(slot) && PassaFiltro(slot))
            final = camposIndice_.empty() ? posInsercao_ : PosicaoOrdenada(slot);
        const int origem = posInsercao_;
        if (final < 0)
            Notificar([origem](TDataSource* f) { f->NotificarAntesRemoverLinha(origem); }, ntDados);
        else if (final != origem)
            Notificar(
                [origem, final](TDataSource* f) { f->NotificarAntesMoverLinha(origem, final); },
                ntDados);
        // Insertion order: before the reference row (Insert) or at the end (Append).
        auto it = naturais_.end();
        // The reference row may have gone, and Append has none; the new row then goes to the end.
        if (SlotVivo(slotReferenciaInsercao_))
            it = std::find(naturais_.begin(), naturais_.end(), slotReferenciaInsercao_);
        naturais_.insert(it, slot);
        if (visaoPropria_ && final >= 0)
            visao_.insert(visao_.begin() + final, slot);
        // The slot now belongs to a listed row, so it must no longer be known as the one a Cancel
        // would free.
        slotInsercao_ = -1;
        registro_ = nullptr;
        estado_ = dsBrowse;
        posInsercao_ = -1;
        slotReferenciaInsercao_ = -1;
        modificado_ = false;
        const int n = ContagemVisao();
        if (final >= 0) {
            pos_ = final;
            bof_ = eof_ = false;
        } else if (n == 0) {
            pos_ = -1;
            bof_ = eof_ = true;
        } else {
            // The posted row exists but is not visible, so the cursor goes back to where it was
            // before the insertion, within the rows there are.
            pos_ = std::clamp(posAntesInsercao_, 0, n - 1);
            bof_ = eof_ = false;
        }
        if (final < 0)
            Notificar([](TDataSource* f) { f->NotificarLinhaRemovida(); }, ntDados);
        else if (final != origem)
            Notificar([](TDataSource* f) { f->NotificarLinhaMovida(); }, ntDados);
        else
            NotificarRegistro(nullptr);
        NotificarEstado();
        NotificarRolagem();
        return;
    }

    // Edit: the row keeps its slot; with a filter, range or index it may leave or move.
    const int slot = slotEdicao_;
    QVariant* c = Celulas(slot);
    // Kept to restore the row if the filter raises below; the edit then stays open with the buffer
    // intact.
    std::vector<QVariant> antigo(c, c + n_);
    // The slot gets the new values before the tests, since the filter, the range and the order
    // read the slot and not the buffer.
    for (int i = 0; i < n_; ++i)
        c[i] = buffer_[std::size_t(i)];
    int nova = pos_;
    if (visaoPropria_) {
        try {
            if (!(PassaFaixa(slot) && PassaFiltro(slot))) {
                nova = -1;
            } else if (!camposIndice_.empty()) {
                // The row is taken out so that the search runs on a sorted list, and then put back
                // where it was, so that the sources still see the old order at the notice before
                // the move. In 10, 20, 30, changing 10 to 25 gives position 1 among 20 and 30, and
                // in the end 20, 25, 30.
                visao_.erase(visao_.begin() + pos_);
                nova = PosicaoOrdenada(slot);
                visao_.insert(visao_.begin() + pos_, slot);
            }
        } catch (...) {
            std::copy(antigo.begin(), antigo.end(), c);
            throw;
        }
    }
    const int origem = pos_;
    if (nova < 0)
        Notificar([origem](TDataSource* f) { f->NotificarAntesRemoverLinha(origem); }, ntDados);
    else if (nova != origem)
        Notificar([origem, nova](TDataSource* f) { f->NotificarAntesMoverLinha(origem, nova); },
                  ntDados);
    // The position was worked out with the row taken out, so the removal has to come before the
    // insertion.
    if (nova != origem) {
        visao_.erase(visao_.begin() + origem);
        if (nova >= 0)
            visao_.insert(visao_.begin() + nova, slot);
    }
    estado_ = dsBrowse;
    slotEdicao_ = -1;
    registro_ = nullptr;
    modificado_ = false;
    const int n = ContagemVisao();
    // When the row leaves the view, the cursor keeps its number and so lands on the row that
    // followed, or on the new last one.
    if (nova >= 0)
        pos_ = nova;
    else if (n == 0)
        pos_ = -1;
    else
        pos_ = std::min(origem, n - 1);
    bof_ = eof_ = n == 0;
    if (nova < 0)
        Notificar([](TDataSource* f) { f->NotificarLinhaRemovida(); }, ntDados);
    else if (nova != origem)
        Notificar([](TDataSource* f) { f->NotificarLinhaMovida(); }, ntDados);
    else
        NotificarRegistro(nullptr);
    NotificarEstado();
    if (nova != origem)
        NotificarRolagem();
}

void TClientDataSet::Cancel() {
    if (estado_ == dsInsert) {
        const int origem = posInsercao_;
        Notificar([origem](TDataSource* f) { f->NotificarAntesRemoverLinha(origem); }, ntDados);
        estado_ = dsBrowse;
        posInsercao_ = -1;
        slotReferenciaInsercao_ = -1;
        modificado_ = false;
        registro_ = nullptr;
        // The slot was taken when the insertion began and is in no list, so it has to be given
        // back here. The pointer to it has already been cleared.
        LiberarSlot(slotInsercao_);
        slotInsercao_ = -1;
        const int n = ContagemVisao();
        if (n == 0) {
            pos_ = -1;
            bof_ = eof_ = true;
        } else {
            pos_ = std::clamp(posAntesInsercao_, 0, n - 1);
            bof_ = eof_ = false;
        }
        Notificar([](TDataSource* f) { f->NotificarLinhaRemovida(); }, ntDados);
        NotificarEstado();
        NotificarRolagem();
    } else if (estado_ == dsEdit) {
        estado_ = dsBrowse;
        slotEdicao_ = -1;
        modificado_ = false;
        registro_ = nullptr;
        // Dropping the buffer is the whole undo, since the slot was not touched. The notice below
        // makes the sources read the old values again.
        buffer_.clear();
        NotificarRegistro(nullptr);
        NotificarEstado();
    }
}

void TClientDataSet::Delete() {
    VerificarAtivo();
    if (estado_ == dsInsert) {
        Cancel();
        return;
    }
    VerificarModificavel();
    if (ContagemVisao() == 0)
        Erro(QStringLiteral("Operação não permitida com o DataSet vazio"));
    const bool editando = estado_ == dsEdit;
    const int origem = pos_;
    const int slot = SlotNaVisao(origem);
    Notificar([origem](TDataSource* f) { f->NotificarAntesRemoverLinha(origem); }, ntDados);
    // An edit is abandoned, not posted, as the row is about to go. This comes after the notice, so
    // that the sources see the row unchanged until then.
    if (editando) {
        estado_ = dsBrowse;
        slotEdicao_ = -1;
        modificado_ = false;
        registro_ = nullptr;
        buffer_.clear();
    }
    // With a view of its own, the row's place in naturais_ is different and is found by its slot;
    // otherwise the view is naturais_ and the position serves.
    if (visaoPropria_) {
        visao_.erase(visao_.begin() + origem);
        naturais_.erase(std::find(naturais_.begin(), naturais_.end(), slot));
    } else {
        naturais_.erase(naturais_.begin() + origem);
    }
    LiberarSlot(slot);
    const int n = ContagemVisao();
    if (n == 0) {
        pos_ = -1;
        bof_ = eof_ = true;
    } else {
        pos_ = std::min(origem, n - 1);
        bof_ = eof_ = false;
    }
    Notificar([](TDataSource* f) { f->NotificarLinhaRemovida(); }, ntDados);
    if (editando)
        NotificarEstado();
    // Sent without comparing positions: the number may be the same, but another row now stands
    // there.
    NotificarRolagem();
}

// ---------------------------------------------------------------- hand-over and copy

void TClientDataSet::AssumirDados(TClientDataSet& origem) {
    // Handing a dataset to itself would close it and lose the rows.
    if (&origem == this)
        return;
    origem.CheckBrowseMode();
    CheckBrowseMode();
    Close();
    const bool ativa = origem.Active();
    TFieldDefs defs = std::move(origem.fieldDefs_);
    origem.fieldDefs_.Clear();
    // A closed origin has only its definitions to give, and this dataset stays closed.
    if (!ativa) {
        fieldDefs_ = std::move(defs);
        return;
    }
    std::vector<TField> campos = std::move(origem.campos_);
    origem.campos_.clear();
    origem.indiceNomes_.clear();
    origem.estrutura_ = NovaEstrutura();
    const int n = origem.n_;
    auto blocos = std::move(origem.blocos_);
    const int deslocBloco = origem.deslocBloco_;
    std::vector<quint32> geracao = std::move(origem.geracao_);
    std::vector<int> livres = std::move(origem.livres_);
    std::vector<int> naturais = std::move(origem.naturais_);
    // The rows bring their slots and generations with them, so the origin's bookmarks find the
    // same rows here. Taking the larger counter keeps new rows from repeating a generation already
    // used in either dataset.
    proximaGeracao_ = std::max(proximaGeracao_, origem.proximaGeracao_);

    // The origin is left closed and empty.
    origem.estado_ = dsInactive;
    origem.modificado_ = false;
    origem.buffer_.clear();
    origem.registro_ = nullptr;
    origem.slotInsercao_ = -1;
    // The storage has already been moved out, so this destroys no cells and only resets the view
    // and the cursor.
    origem.LimparLinhas();
    origem.n_ = 0;
    origem.faixaAtiva_ = false;
    origem.chaveMestre_.clear();
    origem.camposDetalhe_.clear();
    origem.camposIndice_.clear();

    // The rows are put in place after this call, because it clears the storage. The origin's block
    // shift then replaces the one computed here, as the slots were laid out with it.
    TrocarEstrutura(std::move(defs), std::move(campos));
    n_ = n;
    deslocBloco_ = deslocBloco;
    blocos_ = std::move(blocos);
    geracao_ = std::move(geracao);
    livres_ = std::move(livres);
    naturais_ = std::move(naturais);
    estado_ = dsBrowse;
    AplicarConfiguracaoVisao();
    // Both datasets are complete before either one notifies, so a source that reads from one or
    // the other finds it consistent. The rows shown here follow this dataset's own order, filter
    // and master, not the origin's.
    origem.NotificarAtivo();
    NotificarAtivo();
}

void TClientDataSet::CopiarDados(const TClientDataSet& origem) {
    if (&origem == this)
        return;
    CheckBrowseMode();
    Close();
    fieldDefs_ = origem.fieldDefs_;
    if (!origem.Active())
        return;
    std::vector<TField> campos(origem.campos_);
    TrocarEstrutura(origem.fieldDefs_, std::move(campos));
    naturais_.reserve(origem.naturais_.size());
    // Copies the rows in insertion order, including those the origin's filter or range hides. Free
    // slots are skipped, and values not yet posted in the origin are left out, as they are not in
    // the listed slots.
    for (int s : origem.naturais_) {
        naturais_.push_back(NovoSlot(origem.Celulas(s), false));
    }
    estado_ = dsBrowse;
    AplicarConfiguracaoVisao();
    NotificarAtivo();
}

// ---------------------------------------------------------------- views

int TClientDataSet::LinhasVisao() const {
    if (!Active())
        return 0;
    // Counts the row being inserted, which RecordCount leaves out, because the sources have to
    // show it.
    return ContagemVisao() + (estado_ == dsInsert ? 1 : 0);
}

int TClientDataSet::LinhaAtualVisao() const {
    if (!Active())
        return -1;
    return estado_ == dsInsert ? posInsercao_ : pos_;
}

const QVariant& TClientDataSet::ValorVisao(int linha, int coluna) const {
    if (!Active() || coluna < 0 || coluna >= n_ || linha < 0)
        return kNulo;
    if (estado_ == dsInsert) {
        if (linha == posInsercao_)
            return registro_[coluna];
        if (linha > posInsercao_)
            --linha;
    }
    if (linha >= ContagemVisao())
        return kNulo;
    // The row under edit is shown with the values being typed, which are in the buffer and not yet
    // in the slot.
    if (estado_ == dsEdit && linha == pos_)
        return buffer_[std::size_t(coluna)];
    return Celulas(SlotNaVisao(linha))[coluna];
}

void TClientDataSet::IrParaLinhaVisao(int linha) {
    if (!Active() || linha < 0 || linha == LinhaAtualVisao())
        return;
    int real = linha;
    if (estado_ == dsInsert && linha > posInsercao_)
        --real;
    if (real >= ContagemVisao())
        return;
    // Noted before the pending edit is settled, because a Post can sort, hide or add rows and
    // leave another row under this number.
    const int slot = SlotNaVisao(real);
    CheckBrowseMode();
    // The same position is tried first, which avoids a search when nothing moved. If the row is no
    // longer visible, the cursor stays where the Post or Cancel left it.
    const int p =
        (real < ContagemVisao() && SlotNaVisao(real) == slot) ? real : PosicaoNaVisao(slot);
    if (p >= 0)
        PosicionarEm(p);
}

// ---------------------------------------------------------------- controls and notifications

void TClientDataSet::DisableControls() {
    // A counter, so nested pairs of calls work and only the last EnableControls sends the held
    // notices.
    ++desativacoes_;
}

void TClientDataSet::EnableControls() {
    // A call without its DisableControls is ignored and does not take the counter below zero.
    if (desativacoes_ == 0 || --desativacoes_ > 0)
        return;
    const bool dados = pendenteDados_;
    const bool estado = pendenteEstado_;
    const bool rolagem = pendenteRolagem_;
    // Cleared before sending, so that a notice held back again during the calls below is not lost.
    pendenteDados_ = pendenteEstado_ = pendenteRolagem_ = false;
    // However many rows changed meanwhile, the sources get one general change, for the single
    // steps were not recorded.
    if (dados) {
        NotificarAntesMudancaGeral();
        NotificarMudancaGeral();
    }
    if (estado)
        NotificarEstado();
    if (rolagem || dados)
        NotificarRolagem();
}

template <class F>
void TClientDataSet::Notificar(F f, int tipo) {
    // With no sources nothing is marked as pending either, so a source registered later gets no
    // notice for changes made before it.
    if (fontes_.empty())
        return;
    if (desativacoes_ > 0) {
        if (tipo == ntDados)
            pendenteDados_ = true;
        else if (tipo == ntRolagem)
            pendenteRolagem_ = true;
        else
            pendenteEstado_ = true;
        return;
    }
    // Walked in a copy, because a source may register or deregister during its call.
    const std::vector<TDataSource*> fontes = fontes_;
    for (TDataSource* fonte : fontes)
        f(fonte);
}

void TClientDataSet::NotificarAntesMudancaGeral() {
    Notificar([](TDataSource* f) { f->NotificarAntesMudancaGeral(); }, ntDados);
}

void TClientDataSet::NotificarMudancaGeral() {
    Notificar([](TDataSource* f) { f->NotificarMudancaGeral(); }, ntDados);
}

void TClientDataSet::NotificarAtivo() {
    // While held back, opening or closing is later reported as a general change and a change of
    // state, so the state flag is raised here along with the data flag.
    if (desativacoes_ > 0)
        pendenteEstado_ = true;
    Notificar([](TDataSource* f) { f->NotificarAtivo(); }, ntDados);
}

void TClientDataSet::NotificarRegistro(TField* campo) {
    Notificar([campo](TDataSource* f) { f->NotificarRegistro(campo); }, ntDados);
}

void TClientDataSet::NotificarRolagem() {
    Notificar([](TDataSource* f) { f->NotificarRolagem(); }, ntRolagem);
}

void TClientDataSet::NotificarEstado() {
    Notificar([](TDataSource* f) { f->NotificarEstado(); }, ntEstado);
}

void TClientDataSet::Registrar(TDataSource* fonte) {
    // A source is listed once however often it registers, or it would get the same notice twice.
    if (std::find(fontes_.begin(), fontes_.end(), fonte) == fontes_.end())
        fontes_.push_back(fonte);
}

void TClientDataSet::Desregistrar(TDataSource* fonte) {
    fontes_.erase(std::remove(fontes_.begin(), fontes_.end(), fonte), fontes_.end());
}
