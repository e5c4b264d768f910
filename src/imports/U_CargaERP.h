#pragma once

#include <QStringList>
#include <memory>

#include "U_ExecutorAgendamento.h"

class TAbrangencia;

// The ERP database that the runner's loads read from.
class TOrigemDadosERP {
  public:
    virtual ~TOrigemDadosERP() = default;
    // Loads the rows of the scope through the context's work connection (the runner commits or
    // rolls back), recording its phases; NCMs restricts an inventory load. Raises on failure.
    virtual void Carregar(TContextoAgendamento& Contexto, const TAbrangencia& Abrangencia,
                          const QStringList& NCMs) = 0;
};

// No ERP database is configured: every load ends with the error "Origem de dados do ERP não
// configurada.".
class TOrigemDadosERPAusente : public TOrigemDadosERP {
  public:
    void Carregar(TContextoAgendamento& Contexto, const TAbrangencia& Abrangencia,
                  const QStringList& NCMs) override;
    static QString Mensagem() { return QStringLiteral("Origem de dados do ERP não configurada."); }
};

// The runner's load job ("1"): reads the scope of the row (and, for an inventory load, its NCM
// rows) and hands them to the ERP source.
class TTarefaCargaERP : public TTarefaAgendamento {
  public:
    explicit TTarefaCargaERP(std::unique_ptr<TOrigemDadosERP> Origem);
    void Executar(TContextoAgendamento& Contexto) override;

  private:
    std::unique_ptr<TOrigemDadosERP> origem_;
};
