# Second working of the stone-column chain, written apart from stone_columns.py from the formulas:
# Priebe factors, the raft and footing weights, the settlements, FHWA and Boussinesq.
from math import *
Z=[0.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,10,12,14,17,20]
PL=[0.35,0.40,0.30,0.45,0.55,0.60,0.80,1.10,1.30,1.50,1.80,2.0,2.2,2.4]
EM=[3.5,4.0,2.8,4.5,5.5,6.0,8.0,12,14,16,20,24,28,30]
AL=[0.5,0.5,0.67,0.5,0.5,0.5,0.5,0.33,0.33,0.33,0.33,0.33,0.33,0.33]
GA=[18,18,17,18,18.5,19,19,20,20,20,20,20,20,20]
C6=[1,1,0.9,1,1,1,1,1,1,1,1,1,1,1]
def interp(zs,vs,z):
    if z<=zs[0]: return vs[0]
    if z>=zs[-1]: return vs[-1]
    for i in range(len(zs)-1):
        if zs[i]<=z<=zs[i+1]:
            return vs[i]+(vs[i+1]-vs[i])*(z-zs[i])/(zs[i+1]-zs[i])
def pmean(zs,vs,a,b,w=None,fine=False):
    # polyline mean; above first point: extrapolate along first two
    def v(z):
        if z<zs[0]: return vs[0]+(vs[1]-vs[0])*(z-zs[0])/(zs[1]-zs[0])
        return interp(zs,vs,z)
    nodes=[a]+[z for z in zs if a<z<b]+[b]
    s=0
    for z0,z1 in zip(nodes,nodes[1:]):
        v0,v1=v(z0),v(z1)
        if not fine:
            if w: v0*=w(z0); v1*=w(z1)
            s+=(z1-z0)*(v0+v1)/2
        else:
            k=1; zp=z0; vp=v0*(w(z0) if w else 1)
            while zp<z1:
                zn=min(z0+k*0.005,z1); vn=(v0+(v1-v0)*(zn-z0)/(z1-z0))*(w(zn) if w else 1)
                s+=(zn-zp)*(vp+vn)/2; zp,vp=zn,vn; k+=1
    return s/(b-a)
class Cols: pass
def raft():
    c=Cols(); c.wl=0.5; c.emb=0.5; c.L=6.0; c.sub=10.0; c.D=0.8; c.lay=2; c.s=2.5; c.plc=1.2; c.alc=0.33
    c.Ec=90.0; c.phi=38.0; c.nu=0.33333; c.foot=False; c.alpha_uniform=None; c.n=1; c.q=120.0; c.wt=2.0
    return c
def footing():
    c=raft(); c.alpha_uniform=0.5; c.wl=0.0; c.emb=1.0; c.L=5.0; c.sub=8.0; c.D=0.6; c.foot=True; c.B=2.0; c.Lf=3.0
    c.n=6; c.q=150.0; c.wt=None
    return c
def alpha(c,z): return c.alpha_uniform if c.alpha_uniform is not None else interp(Z,AL,z)
def areas(c,z):
    zt=c.wl+c.emb
    D=c.D if (zt-1e-5<=z<=zt+c.L+1e-5) else 0.0
    Ac=pi*D*D/4
    if c.foot: A=c.B*c.Lf; Ac*=c.n
    else: A={0:c.s*c.s,1:pi*(1.05*c.s)**2/4,2:pi*(1.13*c.s)**2/4,3:pi*(1.29*c.s)**2/4}[c.lay]
    return Ac/A,Ac,A,A-Ac
def fP(a,nu): return (1-nu)*(1-a)/(1-2*nu+a)
def mP(a,nu,K): f=fP(a,nu); return (0.5+f)/(K*f)
def nP(a,nu,K): return 1+a*(mP(a,nu,K)-1)
def solve(t,nu,K):
    # root of n(a)=t by bisection to tight tolerance (exact root), Delta=1/a-1
    lo,hi=1e-12,1-1e-12
    for _ in range(200):
        m=(lo+hi)/2
        if nP(m,nu,K)<t: lo=m
        else: hi=m
    return 1/lo-1
def solve_part(t,nu,K):
    a=0.5; n=nP(a,nu,K); lo,hi=0,1; k=0
    while abs(n-t)/t>1e-4:
        if k>=10000: return None
        if t>n: lo=a
        else: hi=a
        a=(lo+hi)/2; n=nP(a,nu,K); k+=1
    return 1/a-1
def terms(c,z,comp=True):
    Es=1.6*interp(Z,EM,z)*interp(Z,C6,z)/alpha(c,z); Rm=c.Ec/Es
    K=tan(pi/4-c.phi*pi/360)**2
    d=solve_part(Rm,c.nu,K)
    a0=areas(c,z)[0]
    if not comp: d=0
    a1=1/(1/a0+d) if a0>0 else 0
    return K,Rm,a0,a1
def sigv_top(c,z):
    zt=c.wl+c.emb
    gm=pmean(Z,GA,zt,z) if z>zt else 0
    s=gm*(z-zt)
    if c.wt is not None and z>c.wt: s-=10*(z-max(c.wt,zt))
    return s
def yP(a,nu,K,phi):
    k0=1-sin(radians(phi)); f=fP(a,nu); return (1-k0)/k0*(a+K*(1-a)*f/(f+0.5))
def fd_(y,s,p):
    d=1-y*s/p; return 1/d
def w_plain(c,comp):
    def w(z):
        K,Rm,a0,a1=terms(c,z,comp); return 1/nP(a1,c.nu,K)
    return w
def w_raft(c):
    def w(z):
        K,Rm,a0,a1=terms(c,z)
        y=yP(a1,c.nu,K,c.phi); fd=fd_(y,sigv_top(c,z),c.q)
        nmax=1+a0*(Rm-1)
        nd=min(nmax,nP(a1,c.nu,K)*min(mP(a1,c.nu,K)*Rm,max(1,fd)))
        return 1/nd
    return w
CH={1:[-2e-7,2e-5,-9e-4,0.0184,-0.1931,1.0044],4:[0,3e-6,-3e-4,0.0091,-0.1344,1.002],9:[0,2e-6,-2e-4,0.0063,-0.1069,1.0022],
16:[0,1e-6,-1e-4,0.0046,-0.0888,1.0026],36:[0,9e-7,-9e-5,0.0035,-0.0744,1.001],64:[0,1e-7,-2e-5,0.0014,-0.0484,1.004],
100:[0,1e-7,-2e-5,0.0011,-0.0394,1.0014],225:[0,-4e-7,2e-5,2e-4,-0.0285,1.0015],400:[0,4e-7,-3e-5,9e-4,-0.0262,0.9997],
900:[0,3e-7,-2e-5,6e-4,-0.0184,1.0028],1600:[0,2e-7,-6e-6,7e-5,-0.0102,1.0001]}
def P(n,x): return sum(cf*x**(5-i) for i,cf in enumerate(CH[n]))
def chart(x,n):
    ks=sorted(CH)
    for lo,hi in zip(ks,ks[1:]):
        if n<hi or hi==1600: break
    return P(lo,x)+(n-lo)/(hi-lo)*(P(hi,x)-P(lo,x))
def w_foot(c):
    def w(z):
        K,Rm,a0,a1=terms(c,z)
        y=yP(a0,c.nu,K,c.phi); fd=fd_(y,sigv_top(c,z),c.q)
        fdc=min(y*Rm,max(1,fd))
        return chart(z/c.D,c.n)/(fdc*nP(a1,c.nu,K))
    return w
def r_prof(c,withc6=True):
    return [ (c.alpha_uniform if c.alpha_uniform is not None else AL[i])/(EM[i]*(C6[i] if withc6 else 1)) for i in range(len(Z))]
def priebe(c,w,fine=False):
    zt=c.wl+c.emb
    return c.q/1000*c.L*pmean(Z,r_prof(c),zt,zt+c.L,w,fine)
def untreated(c):
    zt=c.wl+c.emb; return c.q/1000*c.L*pmean(Z,r_prof(c,False),zt,zt+c.L)
def below(c):
    zb=c.wl+c.emb+c.L; return (c.sub-zb)*c.q/1000*pmean(Z,r_prof(c,False),zb,c.sub) if c.sub>zb else 0
def boussinesq(q,z,B,L):
    if z<=0: return q
    b,l=B/2,L/2; R1=sqrt(z*z+b*b);R2=sqrt(z*z+l*l);R3=sqrt(z*z+b*b+l*l)
    return 4*q/(2*pi)*(atan(b*l/(z*R3))+b*l*z/R3*(1/R1**2+1/R2**2))
def fhwa(c):
    zt=c.wl+c.emb; zb=zt+c.L; tot=0; rows=[]; idx=0; Cs={}
    for i in range(len(Z)-1):
        z1=min(max(Z[i],zt),zb); z2=min(max(Z[i+1],zt),zb); zm=(z1+z2)/2
        em=interp(Z,EM,zm); c6=interp(Z,C6,zm); al=alpha(c,zm)
        D=c.Ec/(1.6*em*c6/al); a=areas(c,zm)[0]; E=1/((D-1)*a+1)
        F=boussinesq(c.q/1000,zm-zt,c.B,c.Lf) if c.foot else c.q/1000
        G=pmean(Z,GA,0,zm)*zm if zm>0 else 0
        if c.wt is not None and c.wt<zm: G-=10*(zm-max(c.wt,0))
        G/=1000
        H=log((F*E+G)/G)/log((F+G)/G) if G!=0 else 0
        I=al*F*(z2-z1)/(c6*em); J=I*H
        Ep=1000*em*c6/al; cu=2/3*(1000*interp(Z,PL,zm))**0.75; nu=c.nu
        Kpc=(1+sin(radians(c.phi)))/(1-sin(radians(c.phi)))
        A=Kpc*((1+log(Ep/(2*cu*(1+nu))))*cu+nu/(1-nu)*G*1000)
        B=Cc=0
        if J<0: J=0
        elif J>0:
            Cc=1000*F*D/((D-1)*a+1); B=1000*F/((D-1)*a+1)
            if Cc>Cs.get(idx,0): idx=i
            Cs[i]=Cc
        tot+=J; rows.append((D,E,F,G,H,I,J,A,B,Cc))
    return tot,idx,rows
if __name__=="__main__":
    c=raft()
    K=tan(pi/4-19*pi/180)**2
    print("Kac",K,"n(0.5)",nP(0.5,1/3,K),"n(0.2)",nP(0.2,1/3,K))
    for z in [1.0,2.0,4.5,6.9]:
        print("ratios",z,w_plain(c,True)(z),w_plain(c,False)(z),w_raft(c)(z))
    zt=1.0;zb=7.0
    nbar=1/pmean(Z,[1.0]*len(Z),zt,zb,w_plain(c,False))
    a,Ac,A,As=areas(c,zt)
    print("nbar",nbar,"colstress",(c.q*A-c.q*As/nbar)/Ac)
    print("priebeRaft",priebe(c,w_raft(c)),"plain",priebe(c,w_plain(c,True)))
    print("untreated",untreated(c),"below",below(c))
    t,idx,rows=fhwa(c); print("fhwa",t,idx); print(rows[1])
    f=footing()
    print("foot priebeRaft",priebe(f,w_raft(f)),"foot priebeFooting",priebe(f,w_foot(f),True))
    t,idx,rows=fhwa(f); print("foot fhwa",t,idx,rows[3][2],rows[0][9])
    print("foot below approx untreated",untreated(f),below(f))
