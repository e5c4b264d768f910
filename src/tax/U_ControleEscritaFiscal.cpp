#include "U_ControleEscritaFiscal.h"

#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_EscritaMensal.h"
#include "U_VorstalException.h"

TControleEscritaFiscal::TControleEscritaFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TControleEscrita(ConexaoServidor, parent) {}

QString TControleEscritaFiscal::SQLListaCadastro() {
    return EscritaMensal::SQLGradeMeses(*this, *FConexaoServidor, EscritaMensal::fmeMovimentoECF);
}

QString TControleEscritaFiscal::RetornarDescCampo(const QString& NomeCampo) {
    (void)NomeCampo;
    return QString();
}

void TControleEscritaFiscal::EfetuarApuracaoEscrita() {
    EscritaMensal::ValidarMudanca(*this, QStringLiteral("X"));
    // The window holds the computation and the status change in one transaction of its own.
    const bool transacaoDoChamador = FConexaoServidor->InTransaction();
    {
        TApuraEFDFiscal apuracao(cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita.ToQDate(),
                                 dta_fim_escrita.ToQDate(), FConexaoServidor);
        apuracao.PontoProcessamento = PontoProcessamento;
        apuracao.PercProcessamento = PercProcessamento;
        apuracao.Processar();
    }
    try {
        TControleEscrita::EfetuarApuracaoEscrita();
    } catch (const std::exception& e) {
        if (!TApuraEFDFiscal::ConexaoPerdida(*FConexaoServidor, e))
            throw;
        // The status change is one transaction: the server undid it whole, and with it the
        // ledgers when they were written in the caller's transaction.
        GravarLog(tlErro, QStringLiteral("[TControleEscritaFiscal] ") + MensagemExcecao(e), true);
        TApuraEFDFiscal::ConexaoCaiu(
            dta_ini_escrita.ToQDate(),
            transacaoDoChamador
                ? TApuraEFDFiscal::NadaAlterado()
                : QStringLiteral("Os livros de apuração do mês foram gravados, mas o status do "
                                 "mês ficou como estava."));
    }
}
