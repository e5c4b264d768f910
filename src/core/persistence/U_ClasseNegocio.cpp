/*
 * Creates business objects from a meta-object and moves their values to and from dataset fields by
 * property name. Criar finds and calls a constructor, settles the parent and then has the children
 * built; Liberar undoes the children once, and the smart pointer's deleter calls it before the
 * delete. A dataset row goes through DataSetToAtributo, which pairs fields with properties from a
 * per-thread cache and hands each value to SetarValorAtributo for conversion to the property's
 * kind. AtributoToDataSet takes the way back through RetornaValorAtributo. The rest turns type and
 * operation codes into one another, labels and formats fields, and fills the mask and child
 * datasets.
 */
#include "U_ClasseNegocio.h"

#include <QHash>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "U_Formatacao.h"
#include "U_VorstalException.h"

// Releases the children while the object is still whole, and only then deletes it. Inside the
// destructor the descendants' parts would already be gone, so the two steps must keep this order.
// A null pointer is accepted and ignored.
void TLiberarClasseNegocio::operator()(TClasseNegocio* objeto) const {
    if (!objeto)
        return;
    objeto->Liberar();
    delete objeto;
}

// The dataset is created as a QObject child of this object, so Qt frees it together with the
// object and the destructor has nothing to delete.
TClasseNegocio::TClasseNegocio(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent), FDataSetLido(new TClientDataSet(this)) {
    RegistrarTiposBasicos();
}

TClasseNegocio::~TClasseNegocio() = default;

int TClasseNegocio::IndiceConstrutor(TClasseObjeto Classe, const char* Assinatura) {
    // Found once per class and signature: looking a constructor up by its signature costs more
    // than building the object.
    static QMutex trava;
    // The key holds the signature's address, not its text. Callers should pass string literals,
    // whose address and content last as long as the program; the same text at another address is
    // only searched for again and gets its own entry.
    static QHash<std::pair<TClasseObjeto, const char*>, int> conhecidos;
    QMutexLocker travado(&trava);
    const std::pair<TClasseObjeto, const char*> chave(Classe, Assinatura);
    const auto it = conhecidos.constFind(chave);
    if (it != conhecidos.constEnd())
        return it.value();
    // A class without the constructor keeps -1, and that answer is stored too, so the failed
    // search is not repeated. Construir takes the -1 as "cannot build".
    int indice = -1;
    // The parameter types are joined by a comma with no space and compared exactly, so a signature
    // must be written like "TConexaoServidor*,QObject*", without names, defaults or blanks.
    for (int i = 0; i < Classe->constructorCount() && indice < 0; ++i)
        if (Classe->constructor(i).parameterTypes().join(',') == Assinatura)
            indice = i;
    conhecidos.insert(chave, indice);
    return indice;
}

// Calls the constructor through the meta-object's own code, without QMetaObject::newInstance. Each
// entry of Argumentos is the address of an argument, not the argument itself, and their number,
// order and types must be those of the signature that gave Indice, since nothing checks them here.
QObject* TClasseNegocio::Construir(TClasseObjeto Classe, int Indice,
                                   std::initializer_list<void*> Argumentos) {
    if (Indice < 0)
        return nullptr;
    QObject* o = nullptr;
    // Slot 0 is where the generated code stores the new object's pointer; the constructor's
    // arguments follow from slot 1.
    std::vector<void*> argumentos{&o};
    argumentos.insert(argumentos.end(), Argumentos);
    // static_metacall answers a negative number when it has run the class's code; zero or more
    // means the call was not handled and nothing was built.
    if (Classe->static_metacall(QMetaObject::CreateInstance, Indice, argumentos.data()) >= 0)
        return nullptr;
    return o;
}

// Returns null for a null class, for a class with neither of the two constructors, and for one
// that does not descend from TClasseNegocio. With a parent the object belongs to it; without one,
// to the caller.
TClasseNegocio* TClasseNegocio::Criar(TClasseObjeto Classe, TConexaoServidor* ConexaoServidor,
                                      QObject* parent) {
    if (!Classe)
        return nullptr;
    // The constructor with a parent is tried first. The one taking the connection alone serves
    // classes that declare no parent parameter, and for them the parent is set further down.
    QObject* o = Construir(Classe, IndiceConstrutor(Classe, "TConexaoServidor*,QObject*"),
                           {&ConexaoServidor, &parent});
    if (!o)
        o = Construir(Classe, IndiceConstrutor(Classe, "TConexaoServidor*"), {&ConexaoServidor});
    auto* negocio = qobject_cast<TClasseNegocio*>(o);
    if (!negocio) {
        // The class could be built but is of another family: the object is destroyed here, because
        // the caller gets null and could not free it. When nothing was built, deleting null does
        // nothing.
        delete o;
        return nullptr;
    }
    if (parent && negocio->parent() != parent)
        negocio->setParent(parent);
    // The children come last, when the constructor has finished and the parent is settled, so code
    // that creates them finds the object complete.
    negocio->CriarObjetosFilhos();
    return negocio;
}

TNegocioPtr<TClasseNegocio> TClasseNegocio::CriarPtr(TClasseObjeto Classe,
                                                     TConexaoServidor* ConexaoServidor) {
    // No parent is passed, so the smart pointer is the only owner. A class that Criar refuses
    // gives an empty pointer, which the caller has to test.
    return TNegocioPtr<TClasseNegocio>(Criar(Classe, ConexaoServidor));
}

void TClasseNegocio::Liberar() {
    if (FLiberado)
        return;
    // The flag goes up before the children are destroyed, so a call that comes back here during
    // their destruction, or the deleter after an explicit Liberar, returns at once.
    FLiberado = true;
    DestruirObjetosFilhos();
}

void TClasseNegocio::SetIsLogIntegracao(bool v) {
    FIsLogIntegracao = v;
    // The table structure is loaded whichever value is set, even false, but only if it is not
    // loaded yet; calling the setter again costs no second load.
    if (!FEstrutura.Carregada())
        CarregarEstruturaTabela();
}

void TClasseNegocio::Setlog_msg(const QString& v) {
    // Kept whole, so that a reason names its field and cause wherever it is read; the log row
    // fits it to its column as it is stored (AjustesAoLog).
    Flog_msg = v;
}

// ---------------------------------------------------------------------------------------------
// Properties by name

namespace {

// Bool is left out on purpose of the count: the integer and floating conversions in
// SetarValorAtributo accept it by a test of their own.
bool EhNumeroInteiro(int id) {
    switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

bool EhNumeroFlutuante(int id) {
    return id == QMetaType::Double || id == QMetaType::Float;
}

// Byte arrays are read as UTF-8; other kinds take the variant's own text.
QString TextoDe(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// A text as a wall time: "dd/mm/yyyy", "dd/mm/yyyy hh:nn[:ss]" or ISO; else as a number of
// days. Raises EVorstalError when it is neither.
QDateTime TextoParaDataHora(const QString& s) {
    // Blank text means no date and gives an invalid QDateTime. The date forms are tried before the
    // number, so only text that is no date reaches StrToFloat.
    const QString t = s.trimmed();
    if (t.isEmpty())
        return QDateTime();
    const QDateTime d = DataHoraParedeDeTexto(t);
    return d.isValid() ? d : TDateTime(StrToFloat(t)).ToQDateTime();
}

// Brings the date carriers a field may hold to one QDateTime: TDateTime, Currency, QDateTime,
// QDate, plain numbers as days and, failing those, text. A missing value gives an invalid
// QDateTime.
QDateTime ParaDataHora(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.metaType() == QMetaType::fromType<TDateTime>())
        return v.value<TDateTime>().ToQDateTime();
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = v.value<Currency>();
        // A zero amount stands for "no date" and not for day zero of the calendar. Plain numbers
        // follow the same rule below.
        return c.Raw() == 0 ? QDateTime() : TDateTime(c.ToDouble()).ToQDateTime();
    }
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return DataHoraParede(v.toDateTime());
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            return d.isValid() ? DataHoraParede(d) : QDateTime();
        }
        default:
            break;
    }
    if (EhNumeroInteiro(v.typeId()) || EhNumeroFlutuante(v.typeId())) {
        const double dias = v.toDouble();
        return dias == 0.0 ? QDateTime() : TDateTime(dias).ToQDateTime();
    }
    // Reached by text, byte arrays and whatever kind was not named above; text that is neither
    // date nor number raises from here.
    return TextoParaDataHora(TextoDe(v));
}

// Writes a property the way QMetaProperty::write does, but a value already of the property's
// type goes straight to the property code of the class that declares it (found once per class
// by the property map), without the variant's copy and the walk down the class chain that write
// makes for every property.
void EscreverPropriedade(QObject* Objeto, const QMetaObject* Classe, const TPropriedadeMapeada& p,
                         const QVariant& Valor) {
    // All three conditions are needed: the generated code casts the raw pointer to the property's
    // type without checking it, so a value of another type must take the slower write below, which
    // converts.
    if (p.Funcao != nullptr && p.Gravavel && Valor.metaType() == p.TipoMeta) {
        int status = -1;
        int flags = 0;
        // The four slots are laid out as QMetaProperty::write fills them: the bare value, its
        // variant, the status and the flags. The const_casts only fit the void* signature.
        void* argv[] = {const_cast<void*>(Valor.constData()), const_cast<QVariant*>(&Valor),
                        &status, &flags};
        p.Funcao(Objeto, QMetaObject::WriteProperty, p.IndiceLocal, argv);
        return;
    }
    Classe->property(p.Indice).write(Objeto, Valor);
}

// Writes a value of a known C++ type: straight to the property code when the property has that
// type, as EscreverPropriedade writes the value's variant, without making the variant.
template <class T>
void Atribuir(QObject* Objeto, const TPropriedadeMapeada& p, const T& Valor) {
    // An int property, for example, is not of type qint64: its value fails this test, goes on as a
    // variant, fails the same test in EscreverPropriedade and is converted by Qt's write.
    if (p.Funcao != nullptr && p.Gravavel && p.TipoMeta == QMetaType::fromType<T>()) {
        int status = -1;
        int flags = 0;
        QVariant variante;
        void* argv[] = {const_cast<T*>(&Valor), &variante, &status, &flags};
        p.Funcao(Objeto, QMetaObject::WriteProperty, p.IndiceLocal, argv);
        return;
    }
    EscreverPropriedade(Objeto, Objeto->metaObject(), p, QVariant::fromValue(Valor));
}

}  // namespace

bool TClasseNegocio::AtributoExiste(const QString& NomeAtributo) const {
    // Only asks. Unlike reading or setting by name, a missing property leaves no alert.
    return TMapaPropriedades::DaClasse(metaObject()).Procurar(NomeAtributo) != nullptr;
}

namespace {

QString MensagemAtributoInexistente(const QString& NomeAtributo) {
    return QStringLiteral("[TClasseNegocio] O atributo (\"") + NomeAtributo +
           QStringLiteral("\") não foi encontrado.");
}

// The property of each field of a dataset in a class, and the alert of a field without one,
// found once per class and structure of the dataset (its fields), not once per row.
struct TCamposClasse {
    // Both lists run parallel to the dataset's fields: position i of each belongs to field i. A
    // null property has its ready-made alert text at the same position.
    std::vector<const TPropriedadeMapeada*> Propriedades;
    std::vector<QString> Alertas;  // empty for a field with a property
};

std::shared_ptr<const TCamposClasse> CamposDaClasse(const QMetaObject* Classe,
                                                    const TClientDataSet& DataSet) {
    struct TChave {
        const QMetaObject* Classe;
        // The dataset's number for its set of fields; two datasets with the same number share one
        // entry, so it must change whenever the fields do.
        quint64 Estrutura;
        bool operator==(const TChave& o) const {
            return Classe == o.Classe && Estrutura == o.Estrutura;
        }
    };
    struct TDispersao {
        std::size_t operator()(const TChave& c) const {
            return std::hash<const void*>()(c.Classe) ^ std::hash<quint64>()(c.Estrutura);
        }
    };
    // Structures come and go with the queries: past this many the pairs are found again.
    constexpr std::size_t kPares = 256;
    // One cache per thread, so no lock is needed. The entries are shared pointers: a list in use
    // stays alive even if the cache is emptied meanwhile.
    thread_local std::unordered_map<TChave, std::shared_ptr<const TCamposClasse>, TDispersao> pares;
    thread_local TChave ultima{nullptr, 0};
    thread_local std::shared_ptr<const TCamposClasse> ultimos;
    const TChave chave{Classe, DataSet.Estrutura()};
    // Rows of one query come one after another with the same class and structure, so the last pair
    // is tried before the hash table.
    if (ultimos && chave == ultima)
        return ultimos;
    auto it = pares.find(chave);
    if (it == pares.end()) {
        // At the limit the whole table is dropped instead of choosing an entry to evict. Pairs
        // still in use are simply built again at their next request.
        if (pares.size() >= kPares)
            pares.clear();
        auto campos = std::make_shared<TCamposClasse>();
        const TMapaPropriedades& mapa = TMapaPropriedades::DaClasse(Classe);
        for (int i = 0; i < DataSet.FieldCount(); ++i) {
            const QString& nome = DataSet.Fields(i)->FieldName();
            const TPropriedadeMapeada* p = mapa.Procurar(nome);
            // A field without a property is kept as null instead of skipped; otherwise the
            // positions would no longer match the field indexes.
            campos->Propriedades.push_back(p);
            campos->Alertas.push_back(p ? QString() : MensagemAtributoInexistente(nome));
        }
        it = pares.emplace(chave, std::move(campos)).first;
    }
    ultima = chave;
    ultimos = it->second;
    return ultimos;
}

// What DataSetToAtributo already found for the field it is handing to SetarValorAtributo: a
// class that overrides SetarValorAtributo still gets every field, and the base implementation
// takes the field's property from here when it is asked for that same name of that same class.
struct TCampoEntregue {
    const QString* Nome = nullptr;
    const QMetaObject* Classe = nullptr;
    const TPropriedadeMapeada* Propriedade = nullptr;
    const QString* Alerta = nullptr;
};
// Per thread, so objects loaded in parallel do not see one another's field. Outside
// DataSetToAtributo it is empty, and SetarValorAtributo then looks the name up itself.
thread_local TCampoEntregue campoEntregue;

}  // namespace

void TClasseNegocio::AlertaAtributoInexistente(const QString& NomeAtributo) {
    // The line is not forced, so the base GravarLog prepares the day's file without writing the
    // text; a descendant that overrides GravarLog does receive the message.
    GravarLog(tlAlerta, MensagemAtributoInexistente(NomeAtributo), false);
}

// Returns each kind in the form datasets use: integers as qint64, doubles and money as Currency,
// dates as QDateTime. An empty date comes back as a variant holding an invalid QDateTime, not as
// an invalid variant.
QVariant TClasseNegocio::LerPropriedade(const TPropriedadeMapeada& p) const {
    // The usual kinds are read by their own type, straight from the class's property code;
    // the answer is the one the variant read below gives.
    switch (p.Tipo) {
        case TTipoPropriedade::Inteiro: {
            qint64 n = 0;
            // The two common widths are tried in turn; a property of any other integer type falls
            // through to the variant read, which widens it to the same qint64.
            if (p.Ler(this, n))
                return QVariant(n);
            int i = 0;
            if (p.Ler(this, i))
                return QVariant(qint64(i));
            break;
        }
        case TTipoPropriedade::Texto: {
            QString s;
            if (p.Ler(this, s))
                return QVariant(std::move(s));
            break;
        }
        case TTipoPropriedade::Flutuante: {
            double d = 0.0;
            // A double leaves as Currency and so is brought to that type's fixed number of
            // decimals: what is read may differ slightly from what the property holds.
            if (p.Ler(this, d))
                return QVariant::fromValue(Currency::FromDouble(d));
            break;
        }
        case TTipoPropriedade::Moeda: {
            Currency c;
            if (p.Ler(this, c))
                return QVariant::fromValue(c);
            break;
        }
        case TTipoPropriedade::DataHora: {
            TDateTime d;
            if (p.Ler(this, d))
                return QVariant(d.Vazia() ? QDateTime() : d.ToQDateTime());
            break;
        }
        default:
            break;
    }
    const QVariant v = metaObject()->property(p.Indice).read(this);
    switch (p.Tipo) {
        case TTipoPropriedade::Inteiro:
            return QVariant(v.toLongLong());
        case TTipoPropriedade::Texto:
            return v;
        case TTipoPropriedade::Flutuante:
            return QVariant::fromValue(Currency::FromDouble(v.toDouble()));
        case TTipoPropriedade::Moeda:
            return v;
        case TTipoPropriedade::DataHora: {
            const TDateTime d = v.value<TDateTime>();
            return QVariant(d.Vazia() ? QDateTime() : d.ToQDateTime());
        }
        case TTipoPropriedade::Data:
        case TTipoPropriedade::DataHoraQt:
            return QVariant(ParaDataHora(v));
        default:
            return v;
    }
}

// An unknown name gives an invalid variant and an alert instead of an exception, so callers cannot
// tell it from a missing value by the result alone.
QVariant TClasseNegocio::RetornaValorAtributo(const QString& NomeAtributo) {
    const TPropriedadeMapeada* p = TMapaPropriedades::DaClasse(metaObject()).Procurar(NomeAtributo);
    if (!p) {
        AlertaAtributoInexistente(NomeAtributo);
        return QVariant();
    }
    return LerPropriedade(*p);
}

// Converts the value to the property's kind before writing it. A null becomes the kind's empty
// value (0, empty text, no date), so loading a row clears what an earlier row left instead of
// keeping it.
void TClasseNegocio::SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor) {
    const TPropriedadeMapeada* p = nullptr;
    // The name is compared by address: only the very string DataSetToAtributo is delivering
    // matches. An override that passes a copy, or sets another property on the way, takes the
    // normal lookup. The class test keeps a different object from using this one's property.
    if (campoEntregue.Nome == &NomeAtributo && campoEntregue.Classe == metaObject()) {
        p = campoEntregue.Propriedade;
        if (!p) {
            GravarLog(tlAlerta, *campoEntregue.Alerta, false);
            return;
        }
    } else {
        p = TMapaPropriedades::DaClasse(metaObject()).Procurar(NomeAtributo);
        if (!p) {
            AlertaAtributoInexistente(NomeAtributo);
            return;
        }
    }
    const bool nulo = !Valor.isValid() || Valor.isNull();
    const int id = Valor.typeId();
    const bool ehMoeda = Valor.metaType() == QMetaType::fromType<Currency>();
    switch (p->Tipo) {
        case TTipoPropriedade::Inteiro: {
            // Fractions round half away from zero: 2.5 gives 3 and -2.5 gives -3. Text must be a
            // whole number once trimmed: " 42 " gives 42, while "12,5" gives 0 and raises nothing.
            qint64 n = 0;
            if (nulo)
                n = 0;
            else if (EhNumeroInteiro(id) || id == QMetaType::Bool)
                n = Valor.toLongLong();
            else if (EhNumeroFlutuante(id))
                n = qint64(std::llround(Valor.toDouble()));
            else if (ehMoeda)
                n = qint64(std::llround(Valor.value<Currency>().ToDouble()));
            else {
                bool ok = false;
                n = TextoDe(Valor).trimmed().toLongLong(&ok);
                if (!ok)
                    n = 0;
            }
            Atribuir(this, *p, n);
            break;
        }
        case TTipoPropriedade::Texto: {
            // Numbers and dates go through the system's own formatting functions instead of the
            // variant's toString, so the text follows the same conventions as the rest of the
            // program.
            QString s;
            if (nulo)
                s.clear();
            else if (ehMoeda)
                s = Valor.value<Currency>().ToString();
            else if (EhNumeroFlutuante(id))
                s = FloatToStr(Valor.toDouble());
            else if (id == QMetaType::QDate)
                s = DateToStr(Valor.toDate());
            else if (id == QMetaType::QDateTime)
                s = DateTimeToStr(Valor.toDateTime());
            else if (Valor.metaType() == QMetaType::fromType<TDateTime>())
                s = DateTimeToStr(Valor.value<TDateTime>().ToQDateTime());
            else
                s = TextoDe(Valor);
            Atribuir(this, *p, s);
            break;
        }
        case TTipoPropriedade::Flutuante: {
            double d = 0.0;
            if (nulo)
                d = 0.0;
            else if (ehMoeda)
                d = Valor.value<Currency>().ToDouble();
            else if (EhNumeroInteiro(id) || EhNumeroFlutuante(id) || id == QMetaType::Bool)
                d = Valor.toDouble();
            else {
                // Texts carry the Brazilian decimal comma.
                const QString s = TextoDe(Valor).trimmed();
                d = s.isEmpty() ? 0.0 : StrToFloat(s);
            }
            Atribuir(this, *p, d);
            break;
        }
        case TTipoPropriedade::Moeda: {
            // An integer is multiplied by the scale and stored as the raw amount, with no passage
            // through double; a double has to be rounded to the scale, and blank text counts as
            // zero.
            Currency c;
            if (nulo)
                c = Currency();
            else if (ehMoeda)
                c = Valor.value<Currency>();
            else if (EhNumeroInteiro(id))
                c = Currency::FromRaw(Valor.toLongLong() * Currency::Escala);
            else if (EhNumeroFlutuante(id))
                c = Currency::FromDouble(Valor.toDouble());
            else {
                const QString s = TextoDe(Valor).trimmed();
                c = s.isEmpty() ? Currency() : Currency::FromString(s);
            }
            Atribuir(this, *p, c);
            break;
        }
        case TTipoPropriedade::DataHora:
            Atribuir(this, *p, nulo ? TDateTime() : TDateTime::FromQDateTime(ParaDataHora(Valor)));
            break;
        case TTipoPropriedade::Data: {
            // A QDate is taken as it is. Other kinds become a date and time first and lose the
            // time part.
            QDate d;
            if (!nulo)
                d = id == QMetaType::QDate ? Valor.toDate() : ParaDataHora(Valor).date();
            Atribuir(this, *p, d.isValid() ? d : QDate());
            break;
        }
        case TTipoPropriedade::DataHoraQt:
            Atribuir(this, *p, nulo ? QDateTime() : ParaDataHora(Valor));
            break;
        case TTipoPropriedade::Objeto:
            return;  // class-typed properties are never assigned by name
        case TTipoPropriedade::Outro:
            // Kinds with no rule of their own get the value unconverted, null included, and depend
            // on what Qt's property write can convert.
            EscreverPropriedade(this, metaObject(), *p, Valor);
            break;
    }
}

// Loads the dataset's current row; it does not move the cursor. Each field goes through
// SetarValorAtributo, so descendants that override it can treat single fields.
void TClasseNegocio::DataSetToAtributo(TClientDataSet* DataSet) {
    if (!DataSet)
        return;
    // This local pointer keeps the lists alive for the whole loop, even if loading another object
    // from inside an override empties the cache. Fields must not be added or removed meanwhile, as
    // the lists are read by index.
    const auto campos = CamposDaClasse(metaObject(), *DataSet);
    // Loads can nest: an override may fill another object in the middle of this one. The outer
    // delivery is kept here and put back at the end.
    const TCampoEntregue anterior = campoEntregue;
    try {
        for (int i = 0; i < DataSet->FieldCount(); ++i) {
            const TField* f = DataSet->Fields(i);
            const std::size_t c = std::size_t(i);
            campoEntregue = {&f->FieldName(), metaObject(), campos->Propriedades[c],
                             &campos->Alertas[c]};
            SetarValorAtributo(f->FieldName(), f->Value());
        }
    } catch (...) {
        // The restore is needed on failure too: a conversion may throw, and the record would go on
        // pointing at a field name and lists that may no longer exist.
        campoEntregue = anterior;
        throw;
    }
    campoEntregue = anterior;
}

void TClasseNegocio::AtributoToDataSet(TClientDataSet* DataSet) {
    if (!DataSet)
        return;
    // Opens the current record for editing unless an edit or insertion is under way. The record is
    // left open: posting it is up to the caller.
    if (DataSet->State() != dsEdit && DataSet->State() != dsInsert)
        DataSet->Edit();
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        // The check comes first so that columns without a property, such as those of a join, keep
        // their value and raise no alert.
        if (AtributoExiste(f->FieldName()))
            f->SetValue(RetornaValorAtributo(f->FieldName()));
    }
}

// Does nothing at this level: no property is touched.
void TClasseNegocio::DataSetToAtributoFixo(TClientDataSet* /*DataSet*/) {}

// ---------------------------------------------------------------------------------------------
// Conversions

QString TClasseNegocio::TipoAtributoToSring(TTipoAtributo Tipo) {
    switch (Tipo) {
        case taString:
            return QStringLiteral("STR");
        case taFloat:
            return QStringLiteral("FLOAT");
        case taInteger:
            return QStringLiteral("INT");
        case taDate:
            return QStringLiteral("DATE");
        case taDateTime:
            return QStringLiteral("DTIME");
        case taMemo:
            return QStringLiteral("MEMO");
        case taImage:
            return QStringLiteral("IMG");
    }
    // Reached only by a value outside the enumeration; each listed type returns inside the switch.
    return QString();
}

TTipoAtributo TClasseNegocio::StringToTipoAtributo(const QString& Valor) {
    // The codes are compared exactly: "str" or " STR" is refused with an exception. "TEXT" is a
    // second spelling of memo, which TipoAtributoToSring writes back as "MEMO".
    if (Valor == QLatin1String("STR"))
        return taString;
    if (Valor == QLatin1String("FLOAT"))
        return taFloat;
    if (Valor == QLatin1String("INT"))
        return taInteger;
    if (Valor == QLatin1String("DATE"))
        return taDate;
    if (Valor == QLatin1String("DTIME"))
        return taDateTime;
    if (Valor == QLatin1String("MEMO") || Valor == QLatin1String("TEXT"))
        return taMemo;
    if (Valor == QLatin1String("IMG"))
        return taImage;
    throw EVorstalError(
        QStringLiteral("[TClasseNegocio] O tipo de atributo informado é Inválido."));
}

TFieldType TClasseNegocio::TipoAtributoToFieldType(TTipoAtributo Tipo) {
    switch (Tipo) {
        case taString:
            return ftString;
        case taFloat:
            return ftFloat;
        case taInteger:
            return ftInteger;
        case taDate:
            return ftDate;
        case taDateTime:
            return ftDateTime;
        case taMemo:
            return ftMemo;
        case taImage:
            return ftBlob;
    }
    return ftString;
}

// Inverse of TipoAtributoToFieldType for the seven attribute types; any other field type is
// treated as text.
TTipoAtributo TClasseNegocio::FieldTypeToTipoAtributo(TFieldType Tipo) {
    switch (Tipo) {
        case ftFloat:
            return taFloat;
        case ftInteger:
            return taInteger;
        case ftDate:
            return taDate;
        case ftDateTime:
            return taDateTime;
        case ftMemo:
            return taMemo;
        case ftBlob:
            return taImage;
        default:
            return taString;
    }
}

QString TClasseNegocio::TipoOperacaoToString(TTipoOperacao TipoOperacao) {
    switch (TipoOperacao) {
        case toInclusao:
            return QStringLiteral("I");
        case toAlteracao:
            return QStringLiteral("A");
        case toPesquisa:
            return QStringLiteral("P");
        case toExclusao:
            return QStringLiteral("E");
        case toBrowser:
            return QStringLiteral("B");
        case toPreview:
            return QStringLiteral("V");
        case toFiltro:
            return QStringLiteral("F");
        // The two import operations have no code. Their empty text does not come back through
        // StringToTipoOperacao, which raises on it.
        case toImportar1:
        case toImportar2:
            return QString();
    }
    return QString();
}

QString TClasseNegocio::TipoOperacaoToDescricao(TTipoOperacao TipoOperacao) {
    switch (TipoOperacao) {
        // To the user an import is an inclusion, so the three share one description, though only
        // toInclusao has the code "I".
        case toInclusao:
        case toImportar1:
        case toImportar2:
            return QStringLiteral("Inclusão");
        case toAlteracao:
            return QStringLiteral("Alteração");
        case toPesquisa:
            return QStringLiteral("Pesquisa");
        case toExclusao:
            return QStringLiteral("Exclusão");
        case toBrowser:
            return QStringLiteral("Navegação");
        case toPreview:
            return QStringLiteral("Preview");
        case toFiltro:
            return QStringLiteral("Pesquisando");
    }
    return QString();
}

TTipoOperacao TClasseNegocio::StringToTipoOperacao(const QString& Valor) {
    static const struct {
        const char* Codigo;
        TTipoOperacao Tipo;
    } kCodigos[] = {{"I", toInclusao}, {"A", toAlteracao}, {"P", toPesquisa}, {"E", toExclusao},
                    {"B", toBrowser},  {"V", toPreview},   {"F", toFiltro}};
    // Exact match on the seven single letters; anything else, empty text and lower case included,
    // raises.
    for (const auto& c : kCodigos)
        if (Valor == QLatin1String(c.Codigo))
            return c.Tipo;
    throw EVorstalError(
        QStringLiteral("[TClasseNegocio] O tipo de operação informado é Inválido."));
}

// ---------------------------------------------------------------------------------------------
// Dataset services

QString TClasseNegocio::RetornarDescCampo(const QString& NomeCampo) {
    // The name is matched in any case. Only the log columns have a label of their own; others get
    // their name in capitals, so vlr_item shows as "VLR_ITEM".
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("LOG_ID"))
        return QStringLiteral("Id Log");
    if (n == QLatin1String("LOG_DATA"))
        return QStringLiteral("Data Log");
    if (n == QLatin1String("LOG_MSG"))
        return QStringLiteral("Mensagem do Log");
    if (n == QLatin1String("LOG_LINHA_ARQUIVO"))
        return QStringLiteral("Linha");
    return n;
}

namespace {

// Whether the name in capitals (QString::toUpper) begins with `prefixo` (ASCII capitals), or
// is it when `inteiro`: a name of ASCII letters alone is compared as it stands, without the
// capitalised copy, since only its own letters can give those of the prefix.
bool MaiusculasComecam(const QString& nome, QLatin1String prefixo, bool inteiro = false) {
    // Beyond ASCII, capitals can change the letters and even the length ("ß" becomes "SS"), so
    // such a name is really capitalised before it is compared.
    if (std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.unicode() >= 0x80; })) {
        const QString n = nome.toUpper();
        return inteiro ? n == prefixo : n.startsWith(prefixo);
    }
    // The length decides first: the whole name must be as long as the target, a prefix needs at
    // least that many letters. After this, comparing the leading part serves both cases.
    if (inteiro ? nome.size() != prefixo.size() : nome.size() < prefixo.size())
        return false;
    return QStringView(nome).left(prefixo.size()).compare(prefixo, Qt::CaseInsensitive) == 0;
}

bool MaiusculasIguais(const QString& nome, QLatin1String alvo) {
    return MaiusculasComecam(nome, alvo, true);
}

}  // namespace

void TClasseNegocio::FormatarCampoDataSet(TField* Campo) {
    // Both the type and the name have to fit: a floating field called vlr_item gets the format,
    // while a text field of that name, or a floating one with another prefix, keeps its own.
    if (!Campo || !Campo->IsFloat())
        return;
    const QString& n = Campo->FieldName();
    if (MaiusculasComecam(n, QLatin1String("VLR")) || MaiusculasComecam(n, QLatin1String("ALQ")) ||
        MaiusculasComecam(n, QLatin1String("QTD")))
        Campo->SetDisplayFormat(QStringLiteral("0.00#,##"));
}

void TClasseNegocio::FormatarDescricaoDataSet(TClientDataSet* DataSet) {
    if (!DataSet)
        return;
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        DataSet->Fields(i)->SetDisplayLabel(RetornarDescCampo(DataSet->Fields(i)->FieldName()));
}

void TClasseNegocio::FormatarDataSet(TClientDataSet* DataSet) {
    if (!DataSet)
        return;
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        FormatarCampoDataSet(DataSet->Fields(i));
}

void TClasseNegocio::AcertaValorDefault(TField* Campo) {
    if (!Campo || !Campo->DataSet())
        return;
    const TDataSetState s = Campo->DataSet()->State();
    // Writes the zero over whatever the field holds, without looking at it, so it belongs where a
    // new value is being prepared. Outside edit or insert state, and for fields that are not
    // floating, nothing happens.
    if ((s == dsEdit || s == dsInsert) && Campo->IsFloat())
        Campo->SetValue(QVariant(0.0));
}

void TClasseNegocio::MontarEstruturaDataSetMSK(TClientDataSet* DataSetMSK) {
    // Discards the rows and columns of an earlier use before defining the three text columns, so
    // the same dataset can be filled repeatedly. The pointer must not be null.
    DataSetMSK->Close();
    DataSetMSK->ClearFields();
    DataSetMSK->FieldDefs().Clear();
    DataSetMSK->FieldDefs().Add(QStringLiteral("NOM_CAMPO"), ftString, 50);
    DataSetMSK->FieldDefs().Add(QStringLiteral("MSK_CAMPO"), ftString, 50);
    DataSetMSK->FieldDefs().Add(QStringLiteral("VAL_CAMPO"), ftString, 50);
    DataSetMSK->CreateDataSet();
}

void TClasseNegocio::MontarDataSetCamposMascarados(TClientDataSet* DataSetMSK) {
    // The structure is built before the list is examined, so an object without masked fields still
    // leaves the caller the three columns, with no rows.
    MontarEstruturaDataSetMSK(DataSetMSK);
    if (FCamposControladosPorMascara.trimmed().isEmpty())
        return;
    const QStringList nomes =
        FCamposControladosPorMascara.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& bruto : nomes) {
        // Names may have blanks around them and empty entries are dropped: "a; ;b" gives two rows.
        const QString nome = bruto.trimmed();
        if (nome.isEmpty())
            continue;
        // A name without a property still gets its row, with an empty value, besides the alert.
        QVariant valor = RetornaValorAtributo(nome);
        // Currency is turned into text by its own ToString here, because the variant's toString
        // further down serves Qt's own types.
        if (valor.metaType() == QMetaType::fromType<Currency>())
            valor = valor.value<Currency>().ToString();
        DataSetMSK->Append();
        DataSetMSK->FieldByName(QStringLiteral("NOM_CAMPO"))->SetAsString(nome);
        DataSetMSK->FieldByName(QStringLiteral("VAL_CAMPO"))->SetAsString(valor.toString());
        DataSetMSK->FieldByName(QStringLiteral("MSK_CAMPO"))->SetAsString(QString());
        DataSetMSK->Post();
    }
}

// Does nothing at this level; the partial mask is ignored.
void TClasseNegocio::LerUltimoRegistroMascara(const QString& /*MascaraParcial*/) {}

// Replaces the child's rows with copies of the clone's, marked as new. With either dataset null
// nothing changes, and the rows already there are dropped only when the child is active.
void TClasseNegocio::ImportarDadosObjFilho(TClientDataSet* DataSetObjFilho,
                                           TClientDataSet* DataSetClone) {
    if (!DataSetObjFilho || !DataSetClone)
        return;
    if (DataSetObjFilho->Active())
        DataSetObjFilho->EmptyDataSet();
    // What each column of the child row takes, worked out once for all the rows: the clone's
    // column of the same name, or the fixed value of a status column; a column the clone lacks
    // is left as it is.
    enum class TOrigem { Copia, Manutencao, Persistente, ImagemManutencao };
    // The field pointers are borrowed from the two datasets, so neither may have its fields
    // rebuilt until the copy ends.
    struct TColuna {
        TField* Destino;
        const TField* Origem;
        TOrigem Tipo;
    };
    std::vector<TColuna> colunas;
    for (int i = 0; i < DataSetObjFilho->FieldCount(); ++i) {
        TField* f = DataSetObjFilho->Fields(i);
        const TField* origem = DataSetClone->FindField(f->FieldName());
        // This goes for the status columns as well: they get their fixed value only when the clone
        // has a column of that name.
        if (!origem)
            continue;
        const QString& n = f->FieldName();
        TOrigem tipo = TOrigem::Copia;
        if (MaiusculasIguais(n, QLatin1String("FLG_STATUS_MANUTENCAO")))
            tipo = TOrigem::Manutencao;
        else if (MaiusculasIguais(n, QLatin1String("FLG_STATUS_PERSISTENTE")))
            tipo = TOrigem::Persistente;
        else if (MaiusculasIguais(n, QLatin1String("FLG_IMG_STATUS_MANUTENCAO")))
            tipo = TOrigem::ImagemManutencao;
        colunas.push_back({f, origem, tipo});
    }
    // The clone is read from its first row whatever its position was, and is left at its end; the
    // caller has to reposition it if the position matters.
    DataSetClone->First();
    while (!DataSetClone->Eof()) {
        DataSetObjFilho->Append();
        for (const TColuna& c : colunas) {
            switch (c.Tipo) {
                case TOrigem::Manutencao:
                    // "I" is the code TipoOperacaoToString gives an inclusion. The clone's own
                    // status is not copied, as it describes the source row and not the new one.
                    c.Destino->SetAsString(QStringLiteral("I"));
                    break;
                case TOrigem::Persistente:
                    c.Destino->SetAsString(QStringLiteral("N"));
                    break;
                case TOrigem::ImagemManutencao:
                    c.Destino->SetAsInteger(0);
                    break;
                case TOrigem::Copia:
                    c.Destino->SetValue(c.Origem->Value());
                    break;
            }
        }
        // The row is posted before the clone moves on, so each clone row gives exactly one child
        // row; an empty clone leaves the loop unused.
        DataSetObjFilho->Post();
        DataSetClone->Next();
    }
}
