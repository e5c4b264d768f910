#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A partial NCM code that restricts an inventory load: a child row of a schedule
// (tab_fagendamento_ncm_inv). The rows of a schedule are numbered by a sequence
// (num_fncm_parcial), given by the database when a row is inserted.
class TAgendamentoNCMINV : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 idn_processamento MEMBER idn_processamento)
    Q_PROPERTY(qint64 num_fncm_parcial MEMBER num_fncm_parcial)
    Q_PROPERTY(QString cod_fncm_parcial MEMBER cod_fncm_parcial)
    Q_PROPERTY(QString flg_tipo MEMBER flg_tipo)

  public:
    // Copies the taxpayer and schedule number of the parent schedule, when given.
    Q_INVOKABLE explicit TAgendamentoNCMINV(TConexaoServidor* ConexaoServidor,
                                            TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TAgendamentoNCMINV() override;

    QString cod_fcontribuinte;
    qint64 idn_processamento = 0;
    // 0 until the row is stored: the insert leaves it to the database.
    qint64 num_fncm_parcial = 0;
    QString cod_fncm_parcial;
    // The inventory window writes "R" on new rows.
    QString flg_tipo;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_fagendamento_ncm_inv");
    }
    // The NCM code is required (EVorstalAlert).
    void EfetuarPreValidacao() override;
    // The stored rows of the parent schedule.
    QString SQLListarFilhos() override;
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // An unnumbered row leaves its number to the database's sequence.
    void ManipularDadoAntesOperacao(TRecAtributo& RecAtt) override;

    // The NCM rows of a schedule, in the order they were stored.
    static QString SQLListaAgendamentoNCMINV(const QString& CodContribuinte,
                                             qint64 IdProcessamento);
};
