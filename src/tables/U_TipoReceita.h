#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// What tells one revenue-type table (IRPJ, IPI, INSS, CSLL, Simples Nacional) from another.
struct TFamiliaTipoReceita {
    QString Imposto;         // "IRPJ", as the messages name it
    QString Tabela;          // "tab_tipo_receita_irpj"
    QString CampoCodigo;     // "cod_tipo_receita_irpj"
    QString CampoDescricao;  // "des_tipo_receita_irpj"
};

// A revenue type: a code under which a tax is collected, with its description and the moment it
// was registered (domain tables tab_tipo_receita_*, keyed by the code). The five taxes share this
// implementation; each tax's class only names its code and description columns as properties,
// and its descriptor gives the table and the messages.
class TTipoReceita : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(TDateTime dta_inclusao MEMBER dta_inclusao)

  public:
    TTipoReceita(TConexaoServidor* ConexaoServidor, const TFamiliaTipoReceita& Familia,
                 QObject* parent = nullptr);
    ~TTipoReceita() override;

    const TFamiliaTipoReceita& Familia() const { return FFamilia; }

    QString PegarNomeTabelaSQL() const override { return FFamilia.Tabela; }
    // Every code, in no particular order.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Code, then description.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base's formats; the code shown 15 characters wide, the description 70.
    void FormatarCampoDataSet(TField* Campo) override;

    // --- Lookups: chave_combo (the code as stored), DESC_Combo ("code - description") ---
    // Typed search, ordered by code.
    static QString SQLCombo(const TFamiliaTipoReceita& Familia, const QString& Valor);
    // The row whose code, trimmed, equals the value trimmed.
    static QString SQLComboChave(const TFamiliaTipoReceita& Familia, const QString& Valor);

    QString Codigo() const { return FCodigo; }
    void SetCodigo(const QString& v) { FCodigo = v; }
    QString Descricao() const { return FDescricao; }
    void SetDescricao(const QString& v) { FDescricao = v; }

    TDateTime dta_inclusao;

  private:
    const TFamiliaTipoReceita& FFamilia;
    QString FCodigo;
    QString FDescricao;
};
