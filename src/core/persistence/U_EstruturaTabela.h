#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "U_TiposPersistencia.h"

struct QMetaObject;

// How a property holds its value, decided once per class from its meta-type.
enum class TTipoPropriedade {
    Inteiro,     // int, qint64 and the other integer types
    Texto,       // QString
    Flutuante,   // double, float
    Moeda,       // Currency
    DataHora,    // TDateTime (and TDate, the same type)
    Data,        // QDate
    DataHoraQt,  // QDateTime
    Objeto,      // pointers to QObject: never assigned by name
    Outro        // anything else: the variant as it stands
};

// The property code moc writes for the class that declares a property.
using TFuncaoPropriedade = void (*)(QObject*, QMetaObject::Call, int, void**);

struct TPropriedadeMapeada {
    int Indice = -1;  // index in the class's meta-object
    TTipoPropriedade Tipo = TTipoPropriedade::Outro;
    QMetaType TipoMeta;  // the property's own type
    // The declaring class's property code and the property's index there (nullptr when the
    // class has none: the property is then read and written through QMetaProperty).
    TFuncaoPropriedade Funcao = nullptr;
    int IndiceLocal = -1;
    bool Legivel = false;
    bool Gravavel = false;

    // Reads the property into a value of type T, straight from the declaring class's code, as
    // QMetaProperty::read does without the variant. False when the property is not of type T or
    // cannot be read so.
    template <class T>
    bool Ler(const QObject* Objeto, T& Valor) const {
        if (Funcao == nullptr || !Legivel || TipoMeta != QMetaType::fromType<T>())
            return false;
        int status = -1;
        QVariant resposta;
        void* argv[] = {&Valor, &resposta, &status};
        Funcao(const_cast<QObject*>(Objeto), QMetaObject::ReadProperty, IndiceLocal, argv);
        return status == -1;
    }
};

// The properties of a class by upper-cased name, built once per class and shared by all its
// objects (the most derived declaration of a name wins).
class TMapaPropriedades {
  public:
    static const TMapaPropriedades& DaClasse(const QMetaObject* classe);

    // nullptr when the class has no property of that name (compared without regard to case).
    const TPropriedadeMapeada* Procurar(const QString& nome) const;

  private:
    explicit TMapaPropriedades(const QMetaObject* classe);
    QHash<QString, TPropriedadeMapeada> porNome_;
};

// One column of the loaded structure, with what the statements need of it resolved once.
struct TColunaEstrutura {
    QString Nome;  // upper case, as the dictionary query gives it
    QString Tipo;  // the structure's TIPO code
    bool TipoValido = false;
    TTipoAtributo TipoAtributo = taString;
    bool TemPropriedade = false;
    TPropriedadeMapeada Propriedade;
    bool Chave = false;  // belongs to the primary key
    int Escala = -1;     // decimals of a numeric column (-1: the catalogue gives none)
    // Characters of a sized text column, digits of a numeric one (-1: the catalogue gives none).
    int Tamanho = -1;
};

// The structure of the table in use: its columns in the dictionary's order (column name) and
// its primary key in key order.
struct TEstruturaTabela {
    QString Tabela;  // the name it was loaded for; empty when not loaded
    std::vector<TColunaEstrutura> Colunas;
    QStringList ChavePK;  // upper case, key order

    bool Carregada() const { return !Tabela.isEmpty(); }
    bool EhChave(const QString& nomeMaiusculo) const { return ChavePK.contains(nomeMaiusculo); }
};
