/*
 * Declares the fiscal-result row as a child business object whose fields are also Qt properties,
 * so they can be read and written by name. The row takes its key from the header, while the
 * accounts and texts are its own data, repeated in the same pattern for each tax. Adding a tax
 * means extending the fields, the properties, the null list in the constructor, the listing SQL
 * and the descriptions together.
 */
#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// The accounts and entry texts of the fiscal result (PIS, COFINS, IRPJ, CSLL and Simples
// Nacional) of an accounting-parameter header: one row per header. An account or entry text not
// chosen (0) is stored empty.
class TParametroResultadoFiscal : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_exercicio MEMBER cod_exercicio)
    Q_PROPERTY(qint64 cod_hist_contab_pis MEMBER cod_hist_contab_pis)
    Q_PROPERTY(QString des_hist_pis MEMBER des_hist_pis)
    Q_PROPERTY(qint64 cod_cta_deb_pis MEMBER cod_cta_deb_pis)
    Q_PROPERTY(qint64 cod_cta_cred_pis MEMBER cod_cta_cred_pis)
    Q_PROPERTY(qint64 cod_hist_contab_cofins MEMBER cod_hist_contab_cofins)
    Q_PROPERTY(QString des_hist_cofins MEMBER des_hist_cofins)
    Q_PROPERTY(qint64 cod_cta_deb_cofins MEMBER cod_cta_deb_cofins)
    Q_PROPERTY(qint64 cod_cta_cred_cofins MEMBER cod_cta_cred_cofins)
    Q_PROPERTY(qint64 cod_hist_contab_irpj MEMBER cod_hist_contab_irpj)
    Q_PROPERTY(QString des_hist_irpj MEMBER des_hist_irpj)
    Q_PROPERTY(qint64 cod_cta_deb_irpj MEMBER cod_cta_deb_irpj)
    Q_PROPERTY(qint64 cod_cta_cred_irpj MEMBER cod_cta_cred_irpj)
    Q_PROPERTY(qint64 cod_hist_contab_csll MEMBER cod_hist_contab_csll)
    Q_PROPERTY(QString des_hist_csll MEMBER des_hist_csll)
    Q_PROPERTY(qint64 cod_cta_deb_csll MEMBER cod_cta_deb_csll)
    Q_PROPERTY(qint64 cod_cta_cred_csll MEMBER cod_cta_cred_csll)
    Q_PROPERTY(qint64 cod_hist_contab_simples MEMBER cod_hist_contab_simples)
    Q_PROPERTY(QString des_hist_simples MEMBER des_hist_simples)
    Q_PROPERTY(qint64 cod_cta_deb_simples MEMBER cod_cta_deb_simples)
    Q_PROPERTY(qint64 cod_cta_cred_simples MEMBER cod_cta_cred_simples)

  public:
    // Q_INVOKABLE lets the object be created through its meta-object. ObjetoPai is the business
    // header that supplies the key and may be null, whereas parent is the separate QObject
    // argument handed to the base class.
    Q_INVOKABLE TParametroResultadoFiscal(TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TParametroResultadoFiscal() override;

    QString PegarNomeTabelaSQL() const override {
        // SQLListarFilhos writes this table name out again in its from clause, so a rename has to
        // be made in both places.
        return QStringLiteral("tab_parametro_resultadofiscal");
    }
    // Returns the statement only; the key it filters by is read from the parent header each time
    // it is called.
    QString SQLListarFilhos() override;
    // The header's taxpayer, year and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The parent's key; then, on inclusion and alteration, taxpayer and year.
    void EfetuarValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // Together with cod_exercicio this is the key shared with the header, and the pair on which
    // the listing joins the two tables.
    QString cod_fcontribuinte;
    qint64 cod_exercicio = 0;
    // Each tax repeats this group of four: entry-text code, entry text, debit account and credit
    // account. The three codes use 0 for "not chosen".
    qint64 cod_hist_contab_pis = 0;
    QString des_hist_pis;
    qint64 cod_cta_deb_pis = 0;
    qint64 cod_cta_cred_pis = 0;
    qint64 cod_hist_contab_cofins = 0;
    QString des_hist_cofins;
    qint64 cod_cta_deb_cofins = 0;
    qint64 cod_cta_cred_cofins = 0;
    // The listing shows this tax's formatted accounts as CONTA_DEBITO_IR and CONTA_CREDITO_IR,
    // without the PJ of the field names.
    qint64 cod_hist_contab_irpj = 0;
    QString des_hist_irpj;
    qint64 cod_cta_deb_irpj = 0;
    qint64 cod_cta_cred_irpj = 0;
    qint64 cod_hist_contab_csll = 0;
    QString des_hist_csll;
    qint64 cod_cta_deb_csll = 0;
    qint64 cod_cta_cred_csll = 0;
    qint64 cod_hist_contab_simples = 0;
    QString des_hist_simples;
    qint64 cod_cta_deb_simples = 0;
    qint64 cod_cta_cred_simples = 0;
};
