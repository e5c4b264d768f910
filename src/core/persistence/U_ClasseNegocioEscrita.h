#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ControleEscrita.h"
#include "U_FiltroInconsistenciaFiscal.h"

// Base of the business classes whose rows are dated inside a bookkeeping period. It owns a
// period guard and answers, for a taxpayer, an establishment and a date, whether the fiscal
// book, the contributions book or both may still be edited. The answers never raise for closed
// periods: a subclass asks in its pre-validation (CarregaEscrita with the row's taxpayer,
// establishment and date) and, when the flag of the row's book is false, refuses the write
// with EVorstalError "A data informada no documento pertence a um período fechado - Operação
// não Autorizada!". Every question is limited to this object's tenant (cnpj_licenca).
class TClasseNegocioEscrita : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(TControleEscrita* ControleEscrita READ ControleEscrita)
    Q_PROPERTY(bool flgEscreveFiscal MEMBER FbEscreveFiscal)
    Q_PROPERTY(bool flgEscreveContrib MEMBER FbEscreveContrib)
    Q_PROPERTY(bool flgEscritaAtiva MEMBER FbEscritaAtiva)

  public:
    Q_INVOKABLE explicit TClasseNegocioEscrita(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);
    ~TClasseNegocioEscrita() override;

    // The period guard (owned).
    TControleEscrita* ControleEscrita() const { return FControleEscrita.get(); }
    // At the date last loaded: the fiscal book, the contributions book, both may be edited.
    // All true before the first CarregaEscrita.
    bool flgEscreveFiscal() const { return FbEscreveFiscal; }
    bool flgEscreveContrib() const { return FbEscreveContrib; }
    bool flgEscritaAtiva() const { return FbEscritaAtiva; }
    // The taxpayer's first open period, as last loaded.
    const TRetornoPeriodoAberto& PeriodoEscrita() const { return FPeriodoEscrita; }
    const TFiltroInconsistenciaFiscal& FiltroInconsistenciaFiscal() const {
        return FFiltroInconsistenciaFiscal;
    }

    // Shares the run's memory of period answers with this object's guard (see
    // TMemoriaEscrita).
    void SetMemoriaEscrita(std::shared_ptr<TMemoriaEscrita> Memoria) {
        FControleEscrita->SetMemoria(std::move(Memoria));
    }
    // The three flags and the first open period of the taxpayer (over all its establishments
    // and both books); four queries.
    virtual void CarregaEscrita(const QString& CodContribuinte, const QString& CodEstabelecimento,
                                const QDate& dtaMovto);
    // The contributions book, asked per taxpayer.
    virtual bool ValidaEscritaContribuicoes(const QString& CodContribuinte, const QDate& dtaMovto);
    virtual bool ValidaEscritaFiscal(const QString& CodContribuinte,
                                     const QString& CodEstabelecimento, const QDate& dtaMovto);
    // The contributions book, then (only when it may be edited) the fiscal book.
    virtual bool ValidaEscritaGeral(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& dtaMovto);
    virtual void CarregarFiltroInconsistencia(
        const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal);

    // The guard's opening-balance checks, for the fiscal book whatever Livro says.
    bool PermiteSaldoAbertura(const QString& CodContribuinte, const QString& CodEstabelecimento,
                              TTipoEscritaFiscal Livro);
    bool PermiteSaldoAberturaInclusao(const QString& CodContribuinte,
                                      const QString& CodEstabelecimento, TTipoEscritaFiscal Livro);
    QDate PermiteIntegracaoSaldoAbertura(const QString& CodContribuinte,
                                         const QString& CodEstabelecimento,
                                         TTipoEscritaFiscal Livro);

  protected:
    bool FbEscreveFiscal = true;
    bool FbEscreveContrib = true;
    bool FbEscritaAtiva = true;
    TRetornoPeriodoAberto FPeriodoEscrita;
    TFiltroInconsistenciaFiscal FFiltroInconsistenciaFiscal;

  private:
    // The guard asks for this object's tenant.
    TControleEscrita* Guarda();

    TNegocioPtr<TControleEscrita> FControleEscrita;
};
