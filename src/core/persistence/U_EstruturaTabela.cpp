#include "U_EstruturaTabela.h"

#include <QDate>
#include <QDateTime>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <memory>
#include <unordered_map>

#include "U_TiposBasicos.h"

namespace {

TTipoPropriedade TipoDaPropriedade(const QMetaProperty& p) {
    const QMetaType t = p.metaType();
    const int id = t.id();
    if (id == QMetaType::QString)
        return TTipoPropriedade::Texto;
    if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt ||
        id == QMetaType::ULongLong || id == QMetaType::Long || id == QMetaType::ULong ||
        id == QMetaType::Short || id == QMetaType::UShort)
        return TTipoPropriedade::Inteiro;
    if (id == QMetaType::Double || id == QMetaType::Float)
        return TTipoPropriedade::Flutuante;
    if (id == QMetaType::QDate)
        return TTipoPropriedade::Data;
    if (id == QMetaType::QDateTime)
        return TTipoPropriedade::DataHoraQt;
    if (t == QMetaType::fromType<Currency>())
        return TTipoPropriedade::Moeda;
    if (t == QMetaType::fromType<TDateTime>())
        return TTipoPropriedade::DataHora;
    if (t.flags().testFlag(QMetaType::PointerToQObject))
        return TTipoPropriedade::Objeto;
    return TTipoPropriedade::Outro;
}

}  // namespace

TMapaPropriedades::TMapaPropriedades(const QMetaObject* classe) {
    for (int i = 0; i < classe->propertyCount(); ++i) {
        const QMetaProperty p = classe->property(i);
        TPropriedadeMapeada m;
        m.Indice = i;
        m.Tipo = TipoDaPropriedade(p);
        m.TipoMeta = p.metaType();
        const QMetaObject* declarante = classe;
        while (declarante != nullptr && i < declarante->propertyOffset())
            declarante = declarante->superClass();
        if (declarante != nullptr && declarante->d.static_metacall != nullptr) {
            m.Funcao = declarante->d.static_metacall;
            m.IndiceLocal = i - declarante->propertyOffset();
            m.Legivel = p.isReadable();
            m.Gravavel = p.isWritable();
        }
        // Later indices belong to more derived classes: they win.
        porNome_.insert(QString::fromLatin1(p.name()).toUpper(), m);
    }
}

const TMapaPropriedades& TMapaPropriedades::DaClasse(const QMetaObject* classe) {
    // A row is read column by column through the same class: the last class this thread asked
    // for is answered without the lock (a class's map, once made, lives as long as the program).
    thread_local const QMetaObject* ultimaClasse = nullptr;
    thread_local const TMapaPropriedades* ultimoMapa = nullptr;
    if (classe == ultimaClasse && ultimoMapa != nullptr)
        return *ultimoMapa;
    static QMutex trava;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<TMapaPropriedades>> mapas;
    QMutexLocker bloqueio(&trava);
    auto& m = mapas[classe];
    if (!m)
        m.reset(new TMapaPropriedades(classe));
    ultimaClasse = classe;
    ultimoMapa = m.get();
    return *m;
}

const TPropriedadeMapeada* TMapaPropriedades::Procurar(const QString& nome) const {
    // A row is copied name by name, and the same name texts come back row after row (the
    // columns of a dataset): the answer for a text the program holds is kept by its address,
    // with a copy of the text, so that the address cannot be given to another text meanwhile. A
    // text without its own storage (raw data) is always looked up.
    struct TEntrada {
        const TMapaPropriedades* Mapa = nullptr;
        QString Nome;
        const TPropriedadeMapeada* Propriedade = nullptr;
    };
    constexpr std::size_t kEntradas = 512;
    thread_local std::unique_ptr<TEntrada[]> guardadas(new TEntrada[kEntradas]);
    TEntrada* entrada = nullptr;
    if (const_cast<QString&>(nome).data_ptr().d_ptr() != nullptr) {
        const auto endereco = reinterpret_cast<quintptr>(nome.constData());
        entrada =
            &guardadas[((endereco >> 4) ^ (reinterpret_cast<quintptr>(this) >> 6)) % kEntradas];
        if (entrada->Mapa == this && entrada->Nome.constData() == nome.constData() &&
            entrada->Nome.size() == nome.size())
            return entrada->Propriedade;
    }
    // The names are kept in upper case, as most callers spell them already (the columns of a
    // dataset): those are found without an upper-case copy.
    auto it = porNome_.constFind(nome);
    if (it == porNome_.constEnd())
        it = porNome_.constFind(nome.toUpper());
    const TPropriedadeMapeada* achada = it == porNome_.constEnd() ? nullptr : &it.value();
    if (entrada != nullptr) {
        entrada->Mapa = this;
        entrada->Nome = nome;
        entrada->Propriedade = achada;
    }
    return achada;
}
