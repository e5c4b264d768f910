/*
 * Runs one queued EFD request: its fields are copied into a TExportaSPED that lives for this call
 * only, ExportarArquivo writes the file, and the three lists of notices are then copied out,
 * because the driver is gone once Gerar returns.
 */
#include "U_GeradorArquivoSpedEscrita.h"

#include <QFileInfo>

#include "U_ExportaSPED.h"

void TGeradorArquivoSpedEscrita::Gerar(const TEntradaGeradorSped& Entrada,
                                       TConexaoServidor* Conexao, const QString& CaminhoSaida,
                                       const std::function<void(int)>& Progresso,
                                       const std::function<bool()>& Cancelado) {
    TExportaSPED d(Conexao);
    const QFileInfo alvo(CaminhoSaida);
    d.SetCaminhoArquivo(alvo.absolutePath() + QLatin1Char('/'));
    d.SetNomeArquivo(alvo.fileName());
    d.Setcnpj_licenca(Entrada.CnpjLicenca);
    d.TipoProcessamentoSPED = TLayOutSPED::StringToTipoProcessamentoSPED(Entrada.TipoArquivo);
    d.DataInicial = Entrada.DataInicial;
    d.DataFinal = Entrada.DataFinal;
    d.CodContribuinte = Entrada.Contribuinte;
    d.CodEstabelecimento = Entrada.Estabelecimento;
    d.CodContabilista = Entrada.Contabilista;
    d.Versao = Entrada.Versao;
    // An empty type counts as "0"; the special situation below is passed on as it stands, even
    // empty.
    d.TipoEscrituracao = TiposFiscais::StringToTipoEscrituracao(
        Entrada.TipoEscrituracao.isEmpty() ? QStringLiteral("0") : Entrada.TipoEscrituracao);
    d.TipoSituacaoEspecial =
        TiposFiscais::StringToTipoSituacaoEspecial(Entrada.TipoSituacaoEspecial);
    d.NumReciboAnterior = Entrada.NumReciboAnterior;
    d.Perfil = Entrada.Perfil;
    d.DtaInventario = Entrada.DataInventario;
    d.MotivoInventario = Entrada.MotivoInventario;
    d.GeraECF = Entrada.GeraECF;
    // The blocks write the percentage here through the pointer and Cancelar reads it back, so it
    // must stay alive until ExportarArquivo returns.
    int percentual = 0;
    d.PercentualProcessamento = &percentual;
    d.Cancelar = [&]() {
        if (Progresso)
            Progresso(percentual);
        return Cancelado && Cancelado();
    };
    // Emptied before the run, so that an export that raises leaves no notices of an earlier
    // request.
    FDadosAusentes.clear();
    FForaDoArquivo.clear();
    FPendencias.clear();
    d.ExportarArquivo();
    FDadosAusentes = d.DadosAusentes();
    FForaDoArquivo = d.ForaDoArquivo();
    FPendencias = d.Pendencias();
}

void TGeradorArquivoSpedEscrita::Registrar() {
    RegistroGeradorSped::Registrar([] { return std::make_unique<TGeradorArquivoSpedEscrita>(); });
}
