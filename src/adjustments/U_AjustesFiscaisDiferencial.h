#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"

class TClientDataSet;
class TField;

// The DIFAL owed on a taxpayer's interstate purchases for one establishment and month: the
// document items with a DIFAL base and an internal value above the interstate one, of a taxpayer
// whose ICMS adjustment code is Cod_AjusteDiferencial, item by item (Agrupamento 0) or summed per
// document (1, with the selection mark "N"), with the obligation a document is tied to; and the
// GARE header rows of the establishments.
class TAjustesFiscaisDiferencial : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(int Agrupamento MEMBER Agrupamento)
    Q_PROPERTY(QString Cod_AjusteDiferencial MEMBER Cod_AjusteDiferencial)

  public:
    Q_INVOKABLE explicit TAjustesFiscaisDiferencial(TConexaoServidor* ConexaoServidor,
                                                    QObject* parent = nullptr);

    QString SQLAjustesDeDiferencial(const QString& Contribuinte, const QString& Estabelecimento,
                                    int Ano, int Mes) const;
    void CarregarParametro(TClientDataSet* DataSet, const QString& Contribuinte, int Ano, int Mes,
                           const QString& Estabelecimento);
    // Name, CNPJ, state registration, address, municipality, taxpayer's state, phone, CNAE and
    // adjustment code; every establishment of the taxpayer when none is given.
    static QString SQLDadosContribuinte(const QString& Contribuinte,
                                        const QString& Estabelecimento);
    void CarregarDadosContribuinte(TClientDataSet* DataSet, const QString& CodContribuinte,
                                   const QString& CodEstabelecimento);
    void FormatarCampoDataSet(TField* Campo) const;
    static QString RetornarDescCampo(const QString& NomeCampo);

    int Agrupamento = 0;
    QString Cod_AjusteDiferencial;
};
