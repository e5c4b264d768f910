#pragma once

#include <QString>
#include <QVariant>

#include "U_ClasseNegocio.h"

// A Brazilian federative unit (tab_fuf): two-letter code, name, IBGE code and area. A domain
// table: its rows are shared by every taxpayer.
//
// Lookups return the SQL of a code list with `chave_combo` and `DESC_Combo` (UF " - " IBGE code
// " - " name), ordered by the state code. An exclusion list `ListaEx` holds quoted two-letter
// codes ('SP','RJ') or, for the IBGE variants, integers (35,33), separated by commas; anything
// else raises EVorstalAlert "Lista de exclusão inválida.".
class TUF : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(QString nom_uf MEMBER nom_uf)
    Q_PROPERTY(qint64 cod_uf_ibge MEMBER cod_uf_ibge)
    Q_PROPERTY(QVariant qtd_area_km2 MEMBER qtd_area_km2)
    Q_PROPERTY(QString cod_fuf_gia MEMBER cod_fuf_gia)

  public:
    Q_INVOKABLE explicit TUF(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TUF() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fuf"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base's defaults, except the area: an area no one gave stays empty, never zero.
    void AcertaValorDefault(TField* Campo) override;
    QString SQLListaCadastro() override;

    // --- Lookups: `chave_combo` the state code; further columns cod_fuf, cod_uf_ibge ---
    // Typed search over UF, IBGE code and name.
    static QString SQLComboUF(const QString& Valor);
    // The same without the states of ListaEx.
    static QString SQLComboUF(const QString& Valor, const QString& ListaEx);
    // The one state of that code.
    static QString SQLComboUFChave(const QString& Valor);

    // --- Lookups: `chave_combo` the IBGE code; further columns cod_uf_ibge, cod_fuf ---
    static QString SQLCOMBOCOD_UF_IBGE(const QString& Valor);
    // The one state of that IBGE code.
    static QString SQLCOMBOCOD_UF_IBGE(qint64 Valor);
    // Typed search without the IBGE codes of ListaEx.
    static QString SQLComboCod_UF_IBGE(const QString& Valor, const QString& ListaEx);

    QString cod_fuf;
    QString nom_uf;
    qint64 cod_uf_ibge = 0;
    // The area in km² (a double), or null while no one has given it: an unknown area is
    // never stored as zero.
    QVariant qtd_area_km2;
    // The state's code in the São Paulo GIA ("26" for São Paulo); empty until filled.
    QString cod_fuf_gia;
};
