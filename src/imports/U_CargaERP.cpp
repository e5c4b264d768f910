#include "U_CargaERP.h"

#include "U_Abrangencia.h"
#include "U_AgendamentoNCMINV.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

void TOrigemDadosERPAusente::Carregar(TContextoAgendamento&, const TAbrangencia&,
                                      const QStringList&) {
    throw EVorstalError(Mensagem());
}

TTarefaCargaERP::TTarefaCargaERP(std::unique_ptr<TOrigemDadosERP> Origem)
    : origem_(std::move(Origem)) {
    if (!origem_)
        origem_ = std::make_unique<TOrigemDadosERPAusente>();
}

void TTarefaCargaERP::Executar(TContextoAgendamento& Contexto) {
    const TAgendamentoEmExecucao& a = Contexto.Agendamento();
    const TAbrangencia abrangencia = TAbrangencia::Ler(a.Abrangencia, TAbrangencia::TipoCarga());
    QStringList ncms;
    if (abrangencia.Processo == TAbrangencia::ProcessoInventario()) {
        TClientDataSet ds;
        Contexto.Conexao()->AbrirSQL(
            TAgendamentoNCMINV::SQLListaAgendamentoNCMINV(a.CodContribuinte, a.IdProcessamento),
            ds);
        for (ds.First(); !ds.Eof(); ds.Next())
            ncms << ds.FieldByName(QStringLiteral("cod_fncm_parcial"))->AsString();
    }
    origem_->Carregar(Contexto, abrangencia, ncms);
}
