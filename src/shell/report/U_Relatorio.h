#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "U_ModeloRelatorio.h"
#include "U_RelatorioPreparado.h"

class TClientDataSet;

// Answers a template variable: VarName is the name as the template writes it; Value starts null,
// and a value left null prints empty.
using TOnGetValue = std::function<void(const QString& VarName, QVariant& Value)>;

// A named object of a band at print time: its evaluated text (empty for lines, rectangles and
// pictures) and whether it prints. A hook may change both before the band is placed.
struct TObjetoImpresso {
    QString Nome;
    QString Texto;
    bool Visivel = true;
};

// The named objects of the band being printed, in the band's order.
struct TBandaImpressa {
    TTipoBanda Tipo = TTipoBanda::Dados;
    // The band's name in the template; its height and whether it prints at all, which a
    // before-hook may change (each call starts from the template's height, shown).
    QString Nome;
    double Altura = 0;
    bool Visivel = true;
    std::vector<TObjetoImpresso> Objetos;
    // The object of that name (exact case); nullptr when the band has none.
    TObjetoImpresso* Objeto(const QString& nome) {
        for (TObjetoImpresso& o : Objetos)
            if (o.Nome == nome)
                return &o;
        return nullptr;
    }
};

// Called for every printed band that has a name or holds named objects: before the band is placed
// (texts and visibility may be changed) and after it was placed (what was printed). A band that
// moves to a new page is evaluated again, so the before-hook may run twice for one row; the
// after-hook runs once per band printed.
using TOnImprimirBanda = std::function<void(TBandaImpressa& Banda)>;

// A dataset the template sees under a name ("RDS_CFOP"), read in place as its views show it
// (filtered, sorted), without moving its cursor.
struct TDataSetRelatorio {
    QString Nome;
    const TClientDataSet* DataSet = nullptr;
    // Fields the report never prints, whatever the template asks: they print empty.
    QStringList CamposOcultos;
};

// The report component: a template, the datasets it is bound to and the variable handler. It
// lays the report out once into prepared pages.
class TRelatorio {
  public:
    // Reads the template anew from its file (EVorstalError when missing or malformed).
    void LoadFromFile(const QString& caminho);
    void DefinirModelo(TModeloRelatorio modelo);
    const TModeloRelatorio& Modelo() const { return modelo_; }
    bool ModeloCarregado() const { return carregado_; }

    // Binds (or rebinds) a dataset under its report name; names compare without regard to case.
    void VincularDataSet(const QString& nome, const TClientDataSet* dataSet,
                         const QStringList& camposOcultos = QStringList());
    const std::vector<TDataSetRelatorio>& DataSets() const { return dataSets_; }

    TOnGetValue OnGetValue;
    TOnImprimirBanda OnBeforePrint;
    TOnImprimirBanda OnAfterPrint;

    // Lays the report out. A reference to a dataset that is not bound, or to a field the dataset
    // does not have, raises EVorstalError; an empty data band prints nothing.
    TRelatorioPreparado Preparar() const;

  private:
    TModeloRelatorio modelo_;
    bool carregado_ = false;
    std::vector<TDataSetRelatorio> dataSets_;
};
