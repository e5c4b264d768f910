#pragma once

#include <QChar>
#include <QHash>
#include <functional>
#include <memory>

#include "U_BlocoSPEDEscrita.h"

class TClientDataSet;

// The writers of the blocks, by block letter. Blocks 0, A, G, H, K and 9 are built in; the writers
// of the other blocks register here as they come. A block without a writer is only announced by its
// step.
namespace RegistroBlocosSPED {

using TFabrica = std::function<std::unique_ptr<TBlocoSPEDEscrita>(TConexaoServidor*)>;

// Sets (or, with an empty factory, removes) the writer of the block.
void Registrar(QChar Bloco, TFabrica Fabrica);
// The table as it stands.
QHash<QChar, TFabrica> Fabricas();

}  // namespace RegistroBlocosSPED

// Writes the body of an EFD file: which blocks, in which order, from the file kind and, for EFD
// Contribuições, the taxpayer's regime; one writer per block, each given the run's state.
//
// EFD Contribuições: 0, A, C, D, F, M, 1, 9. Blocks A, C and D are mandatory: where the regime
// gives them no content (a cumulative taxpayer without the detailed accrual regime for all
// three; an incidence other than the non-cumulative one for D) they are written as their two
// records without movement. EFD ICMS/IPI: 0, C, D, E, G, H, K, 1, 9. The fiscal-integration
// file: 0, C, 1, 9. Any other kind writes nothing.
class TBlocoSPEDPrincipal : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDPrincipal(TConexaoServidor* ConexaoServidor,
                                             QObject* parent = nullptr);
    ~TBlocoSPEDPrincipal() override;

    // The writer of each block, taken from the registry when the sequencer is created.
    QHash<QChar, RegistroBlocosSPED::TFabrica> Fabricas;

    void Processar() override;

    void GerarArquivoContribuicoes();
    void GerarArquivoFiscal();
    void GerarArquivoIntegracaoFiscal();

  protected:
    // Shows the step and runs the block's writer when there is one.
    void GerarBloco(QChar Bloco, const QString& Passo, int Percentual);
    // The block as its two records without movement, with no step of its own.
    void GerarBlocoSemDados(QChar Bloco);
    // Runs a writer over the sequencer's state and file.
    void Executar(TBlocoSPEDEscrita& Escritor, QChar Bloco);

  private:
    std::unique_ptr<TClientDataSet> FEstabelecimento;
};
