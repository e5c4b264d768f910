#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A Simples Nacional annex type (domain table tab_tipo_anexo_sn, keyed by the annex code): its
// name and the EFD activity indicator ("0" to "4", "9"). Types "5" and "6" have rules of their
// own in the annexes and bands. des_ind_ativ is the indicator's text, computed by the list.
class TTipoAnexoSN : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_tipo_anexo_sn MEMBER cod_tipo_anexo_sn)
    Q_PROPERTY(QString des_tipo_anexo_sn MEMBER des_tipo_anexo_sn)
    Q_PROPERTY(QString flg_ind_ativ MEMBER flg_ind_ativ)
    Q_PROPERTY(QString des_ind_ativ MEMBER des_ind_ativ)

  public:
    Q_INVOKABLE explicit TTipoAnexoSN(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_tipo_anexo_sn"); }
    // Code and name, not blank.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The indicator hidden in lists, the name shown 40 characters wide.
    void FormatarCampoDataSet(TField* Campo) override;
    // The types with DES_IND_ATIV, by code.
    QString SQLListaCadastro() override;

    // --- Lookups: chave_combo (code), desc_combo ("code - name"), by code ---
    // Typed search.
    static QString SQLComboAnexo(const QString& Valor);
    // The type whose code is the number (" 5" and "05" match 5; a code that is not a number
    // matches none).
    static QString SQLComboAnexo(qint64 Valor);
    // Code and name of every type.
    QString SQLListaAnexo() const;

    QString cod_tipo_anexo_sn;
    QString des_tipo_anexo_sn;
    QString flg_ind_ativ;
    QString des_ind_ativ;
};
