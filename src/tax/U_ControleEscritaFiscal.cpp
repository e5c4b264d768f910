#include "U_ControleEscritaFiscal.h"

#include "U_ApuraEFDFiscal.h"
#include "U_ConexaoServidor.h"
#include "U_EscritaMensal.h"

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
    {
        TApuraEFDFiscal apuracao(cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita.ToQDate(),
                                 dta_fim_escrita.ToQDate(), FConexaoServidor);
        apuracao.PontoProcessamento = PontoProcessamento;
        apuracao.PercProcessamento = PercProcessamento;
        apuracao.Processar();
    }
    TControleEscrita::EfetuarApuracaoEscrita();
}
