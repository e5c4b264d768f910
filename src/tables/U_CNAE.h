#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A national economic-activity code (domain table tab_cnae, keyed by the code), its
// description and whether a state registration is required for the activity: always
// (flg_inscricaoobrigatoria) or, when flg_dependedasquestoes is "S", as soon as one of the five
// questions about the service is answered "S". Every flag is "S" or "N".
class TCNAE : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_cnae MEMBER cod_cnae)
    Q_PROPERTY(QString des_descricao MEMBER des_descricao)
    Q_PROPERTY(QString flg_inscricaoobrigatoria MEMBER flg_inscricaoobrigatoria)
    Q_PROPERTY(QString flg_fornece_material MEMBER flg_fornece_material)
    Q_PROPERTY(QString flg_fornece_pecas MEMBER flg_fornece_pecas)
    Q_PROPERTY(QString flg_transpintermunicipal MEMBER flg_transpintermunicipal)
    Q_PROPERTY(QString flg_transpinternacional MEMBER flg_transpinternacional)
    Q_PROPERTY(QString flg_fornecealimentobebida MEMBER flg_fornecealimentobebida)
    Q_PROPERTY(QString flg_dependedasquestoes MEMBER flg_dependedasquestoes)

  public:
    Q_INVOKABLE explicit TCNAE(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_cnae"); }
    // On include and alter: code, description, then the registration flag when the requirement
    // depends on the questions and one of them is answered "S".
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The dependence flag is hidden in lists.
    void FormatarCampoDataSet(TField* Campo) override;
    QString SQLListaCadastro() override;

    // True when at least one of the five questions is answered "S".
    bool AlgumaQuestaoMarcada() const;

    // --- Lookups: chave_combo (code), DESC_Combo ("code - description"), by description ---
    // Typed search over code and description.
    static QString SQLComboCNAE(const QString& Valor);
    // The one code.
    static QString SQLComboCNAEChave(const QString& Valor);

    QString cod_cnae;
    QString des_descricao;
    QString flg_inscricaoobrigatoria;
    QString flg_fornece_material;
    QString flg_fornece_pecas;
    QString flg_transpintermunicipal;
    QString flg_transpinternacional;
    QString flg_fornecealimentobebida;
    QString flg_dependedasquestoes;
};
