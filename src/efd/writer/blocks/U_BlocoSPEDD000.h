#pragma once

#include <memory>

#include "U_BlocoSPEDEscrita.h"

// Block D of both EFD files, the transport (D100) and communication (D500) documents.
// EFD Contribuições: D001, per establishment with such documents in the period its D010 and
// documents with their PIS and COFINS; the establishments are left in cdsEstabelecimento.
// ICMS/IPI: D001, the documents of the file's establishment with their ICMS summaries,
// observations and adjustments. D001's IND_MOV follows the body. The counts per record go to
// the block's counter and into Lista9900, in record-code order, at D990.
class TBlocoSPEDD000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDD000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarBlocoDContribuicoes();
    void GerarBlocoDFiscal();
    void GerarRegistroD001(const QString& IndMov);
    void GerarRegistroD010();
    // The document records of the establishment in CodEstabelecimento.
    void GerarDocumentos();
    // The documents a batch at a time, with their children read once per batch: D101 and D105
    // (EFD Contribuições) or D190 and D195 (ICMS/IPI); D197 under each observation.
    void GerarRegistroD100();
    void GerarRegistroD197(qint64& Total);
    // The documents a batch at a time, with D501 and D505 read once per batch (EFD
    // Contribuições) or D590 read once for the period (ICMS/IPI).
    void GerarRegistroD500();
    // The consolidations of communication services: the system keeps none, so the query yields
    // no row; a row it gave would be written alone, since it carries no document key for
    // D601 and D605.
    void GerarRegistroD600();
    // Referenced processes (EFD Contribuições only) under their record code.
    void GerarRegistroProcRef(TTipoBlocoRefPis Tipo);
    void GerarRegistroD990();

  private:
    // The keys of the document in the current row of the layout (the flag read as a number
    // and turned back into text when FlagNumerica), its source system and bookkeeping key too.
    void GuardarDocumento(TLayoutBase& Layout, const QString& CampoFlag, bool FlagNumerica);

    QString SisDocumento;
    QString ChvDocumento;
};
