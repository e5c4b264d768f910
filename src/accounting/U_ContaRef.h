#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TField;

// A referential account (tab_conta_ref): the official list to which the ledger accounts of
// every taxpayer are mapped. One list for the whole installation: its rows carry no taxpayer and
// no tenant, its list shows every row and its lookups ignore the taxpayer they are given.
class TContaRef : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_conta_ref MEMBER cod_conta_ref)
    Q_PROPERTY(QString des_num_conta_ref MEMBER des_num_conta_ref)
    Q_PROPERTY(QString des_descricao MEMBER des_descricao)
    Q_PROPERTY(TDateTime dta_inicio_validade MEMBER dta_inicio_validade)
    Q_PROPERTY(TDateTime dta_fim_validade MEMBER dta_fim_validade)
    Q_PROPERTY(QString des_tipo MEMBER des_tipo)

  public:
    Q_INVOKABLE explicit TContaRef(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_conta_ref"); }
    // On inclusion and alteration the description (trimmed) and then the number are required.
    void EfetuarPreValidacao() override;
    // Every referential account by number, the type as its word ("Analítico", "Sintético").
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base formatting; every column but the code is shown.
    void FormatarCampoDataSet(TField* Campo) override;

    // Lookups: chave_combo (the code) and desc_combo (number, description and code joined by
    // " - "), by number. The typed text is kept as typed when it holds a "%", otherwise searched
    // anywhere; a code that is not a whole number finds no row. Contribuinte is not used.
    static QString SQLComboContaRef(const QString& Valor, const QString& Contribuinte);
    static QString SQLComboContaRefChave(const QString& Valor, const QString& Contribuinte);

    // The value of group Nivel of the number laid into the mask; 0 when it is not a number.
    int ConteudoDoNivel(const QString& Conta, const QString& Mascara, int Nivel) const;
    // The number padded with "0" to the mask's digit count (left for "E"/"L"), laid into it.
    static QString CompletarComZeros(const QString& Conta, const QString& Mascara,
                                     const QString& Posicao);

    qint64 cod_conta_ref = 0;
    QString des_num_conta_ref;
    QString des_descricao;
    TDateTime dta_inicio_validade;
    TDateTime dta_fim_validade;
    QString des_tipo;
};
